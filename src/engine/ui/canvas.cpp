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
void CollectRoots(GameObject* object, std::vector<Canvas*>& out)
{
    if (!object->activeInHierarchy()) return;
    if (auto* c = object->GetComponent<Canvas>(); c && c->enabled()) {
        out.push_back(c);
        return;  // canvases below belong to this one
    }
    for (int i = 0; i < object->ChildCount(); ++i) CollectRoots(object->GetChild(i), out);
}
}  // namespace

void Canvas::RootCanvases(std::vector<Canvas*>& out)
{
    out.clear();
    for (const auto& root : Scene::Current().Roots()) CollectRoots(root.get(), out);
    // A handful of canvases: an insertion sort keeps equal orders in scene order, as a
    // stable sort would, without the buffer std::stable_sort takes from the heap.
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
