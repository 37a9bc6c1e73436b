/*
 * Turns a slash-separated path into a UI object, and that object into the point at its centre. A
 * recursive matcher uses up one path segment per call: a numbered segment steps to one child,
 * while a name gives a list of candidates that are tried in order. The point functions look the
 * object up, compute its placement and carry the rectangle's centre through canvas space to canvas
 * points, then to the screen for taps. No result is kept, so each call searches the scene as it
 * stands.
 */
#include "engine/ui/ui_find.h"

#include <charconv>
#include <deque>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_placement.h"

namespace engine {

namespace {

// Empty segments are dropped: "/a//b/" gives "a" and "b". The parts are views into the caller's
// text, which must outlive them.
std::vector<std::string_view> SplitPath(std::string_view path)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// "#K" -> K; -1 for any other segment.
int ChildIndex(std::string_view segment)
{
    if (segment.size() < 2 || segment[0] != '#') return -1;
    int k = -1;
    const auto [end, ec] = std::from_chars(segment.data() + 1, segment.data() + segment.size(), k);
    // The number must run to the end of the segment: "#2x" gives -1 and is then matched as a name.
    return ec == std::errc() && end == segment.data() + segment.size() ? k : -1;
}

// Active objects named `name` below the given tops (the tops included when `includeTops`), nearest first.
std::vector<GameObject*> ActiveNamed(const std::vector<GameObject*>& tops, std::string_view name, bool includeTops)
{
    std::vector<GameObject*> found;
    std::deque<GameObject*> queue;
    for (GameObject* t : tops) {
        if (!t->activeInHierarchy()) continue;
        if (includeTops) {
            queue.push_back(t);
        } else {
            for (int i = 0; i < t->ChildCount(); ++i) queue.push_back(t->GetChild(i));
        }
    }
    while (!queue.empty()) {
        GameObject* o = queue.front();
        queue.pop_front();
        // Skipping an inactive object here also skips everything below it, since its children are
        // never queued.
        if (!o->activeInHierarchy()) continue;
        if (o->name() == name) found.push_back(o);
        for (int i = 0; i < o->ChildCount(); ++i) queue.push_back(o->GetChild(i));
    }
    return found;
}

// A null `from` means that nothing has matched yet, so the search starts at the scene's roots and
// may match a root itself.
GameObject* Match(GameObject* from, const std::vector<std::string_view>& parts, size_t index)
{
    if (index == parts.size()) return from;
    const std::string_view segment = parts[index];
    if (const int k = ChildIndex(segment); k >= 0) {
        if (!from || k >= from->ChildCount()) return nullptr;
        GameObject* child = from->GetChild(k);
        return child->activeInHierarchy() ? Match(child, parts, index + 1) : nullptr;
    }
    std::vector<GameObject*> tops;
    if (from) {
        tops.push_back(from);
    } else {
        for (const auto& root : Scene::Current().Roots()) tops.push_back(root.get());
    }
    // For "a/b", an `a` with no active `b` below it fails in the recursive call and the next `a`
    // is tried.
    for (GameObject* candidate : ActiveNamed(tops, segment, from == nullptr))
        if (GameObject* hit = Match(candidate, parts, index + 1)) return hit;
    return nullptr;
}

}  // namespace

GameObject* FindUIObject(std::string_view path)
{
    const std::vector<std::string_view> parts = SplitPath(path);
    // A leading "#K" has no previous match whose children it could count.
    if (parts.empty() || ChildIndex(parts.front()) >= 0) return nullptr;
    return Match(nullptr, parts, 0);
}

Vector2 CanvasCenterOf(const GameObject& object)
{
    const UIPlacement p = ComputePlacement(object);
    return CanvasSpaceToPoint(p, ToCanvasSpace(p, p.rect.center()));
}

std::optional<Vector2> FindUICenter(std::string_view path)
{
    const GameObject* o = FindUIObject(path);
    if (!o) return std::nullopt;
    return CanvasCenterOf(*o);
}

std::optional<Vector2> FindUIScreenPoint(std::string_view path)
{
    const GameObject* o = FindUIObject(path);
    if (!o) return std::nullopt;
    const Vector2 centre = CanvasCenterOf(*o);
    const Canvas* canvas = Canvas::RootOf(*o);
    // Without a canvas there is no mapping to the screen, so the point is returned unconverted.
    return canvas ? canvas->CanvasPointToScreen(centre) : centre;
}

}  // namespace engine
