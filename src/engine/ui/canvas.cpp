#include "engine/ui/canvas.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/screen.h"

namespace engine {

float Canvas::scaleFactor() const
{
    if (gameObject())
        if (const auto* scaler = gameObject()->GetComponent<CanvasScaler>(); scaler && scaler->enabled())
            return scaler->scaleFactor();
    return scaleFactor_;
}

void Canvas::SetScaleFactor(float factor)
{
    if (!(factor > 0)) {
        Log::Warning("Canvas: ignoring scale factor " + std::to_string(factor));
        return;
    }
    scaleFactor_ = factor;
}

Vector2 Canvas::size() const
{
    return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / scaleFactor();
}

bool Canvas::isRootCanvas() const
{
    if (!gameObject()) return true;
    for (const GameObject* o = gameObject()->parent(); o; o = o->parent())
        if (const auto* c = o->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

const Canvas* Canvas::rootCanvas() const
{
    const Canvas* root = this;
    if (!gameObject()) return root;
    for (const GameObject* o = gameObject()->parent(); o; o = o->parent())
        if (const auto* c = o->GetComponent<Canvas>(); c && c->enabled()) root = c;
    return root;
}

int Canvas::renderOrder() const
{
    const std::vector<Canvas*> roots = RootCanvases();
    for (size_t i = 0; i < roots.size(); ++i)
        if (roots[i] == this) return static_cast<int>(i);
    return -1;
}

namespace {

// Every canvas alive. The root canvases are picked out of these rather than
// found by a walk over the whole scene, which takes thousands of component
// casts once a tower stands, and the raycaster asks for them at every tap.
std::vector<Canvas*>& LiveCanvases()
{
    static std::vector<Canvas*> live;
    return live;
}

int Depth(const GameObject* object)
{
    int depth = 0;
    for (const GameObject* o = object->parent(); o; o = o->parent()) ++depth;
    return depth;
}

// Whether `a` comes before `b` in a depth-first walk of the scene (parents
// before children, earlier siblings first).
bool BeforeInScene(const GameObject* a, const GameObject* b)
{
    int da = Depth(a), db = Depth(b);
    if (a == b) return false;
    for (; da > db; --da) {
        a = a->parent();
        if (a == b) return false;  // b holds a
    }
    for (; db > da; --db) {
        b = b->parent();
        if (b == a) return true;  // a holds b
    }
    while (a->parent() != b->parent()) {
        a = a->parent();
        b = b->parent();
    }
    return a->SiblingIndex() < b->SiblingIndex();
}

const GameObject* TopOf(const GameObject* object)
{
    while (object->parent()) object = object->parent();
    return object;
}

}  // namespace

Canvas::Canvas() { LiveCanvases().push_back(this); }

Canvas::Canvas(const Canvas& other)
    : Component(other)
    , sortingOrder_(other.sortingOrder_)
    , overrideSorting_(other.overrideSorting_)
    , scaleFactor_(other.scaleFactor_)
{
    LiveCanvases().push_back(this);
}

Canvas::~Canvas()
{
    std::vector<Canvas*>& live = LiveCanvases();
    if (const auto at = std::find(live.begin(), live.end(), this); at != live.end()) {
        *at = live.back();
        live.pop_back();
    }
}

void Canvas::RootCanvases(std::vector<Canvas*>& out)
{
    out.clear();
    for (Canvas* c : LiveCanvases()) {
        const GameObject* object = c->gameObject();
        // Enabled, on an active object whose first canvas it is, under no other enabled canvas.
        if (!object || !c->enabled() || !object->activeInHierarchy()) continue;
        if (object->GetComponent<Canvas>() != c || !c->isRootCanvas()) continue;
        if (TopOf(object)->SiblingIndex() < 0) continue;  // not in the scene
        out.push_back(c);
    }
    // A handful of canvases: insertion sorts, first into scene order, then by
    // sorting order keeping equal orders in scene order, as a stable sort
    // would, without the buffer std::stable_sort takes from the heap.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && BeforeInScene(out[j]->gameObject(), out[j - 1]->gameObject()); --j)
            std::swap(out[j - 1], out[j]);
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j - 1]->sortingOrder() > out[j]->sortingOrder(); --j)
            std::swap(out[j - 1], out[j]);
}

std::vector<Canvas*> Canvas::RootCanvases()
{
    std::vector<Canvas*> roots;
    RootCanvases(roots);
    return roots;
}

Canvas* Canvas::Main()
{
    const std::vector<Canvas*> roots = RootCanvases();
    return roots.empty() ? nullptr : roots.front();
}

const Canvas* Canvas::RootOf(const GameObject& object)
{
    const Canvas* root = nullptr;
    for (const GameObject* o = &object; o; o = o->parent())
        if (const auto* c = o->GetComponent<Canvas>(); c && c->enabled()) root = c;
    return root;
}

Vector2 CanvasToScreen(Vector2 canvasPoint)
{
    const Canvas* c = Canvas::Main();
    return c ? c->CanvasPointToScreen(canvasPoint) : canvasPoint;
}

Vector2 ScreenToCanvas(Vector2 screenPoint)
{
    const Canvas* c = Canvas::Main();
    return c ? c->ScreenToCanvasPoint(screenPoint) : screenPoint;
}

}  // namespace engine
