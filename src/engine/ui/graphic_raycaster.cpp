/*
 * Finds the graphics under a screen point, topmost first. RaycastAll converts the point into each
 * root canvas's space and lets Visit walk that canvas's tree, passing placement, sorting order and
 * blocking down to the children. Hits gather in one list through the shared Walk and are sorted at
 * the end.
 */
#include "engine/ui/graphic_raycaster.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_placement.h"

namespace engine {

namespace {

struct Walk {
    Vector2 screenPoint;
    Vector2 canvasSpacePoint;
    const GameObject* rootObject = nullptr;
    // Not reset between canvases, so with equal sorting orders a graphic in a later root canvas
    // ranks above those in earlier ones.
    int depth = 0;
    std::vector<RaycastResult>* out = nullptr;
};

void Visit(GameObject* object, const UIPlacement& placement, int sortingOrder, bool blocked, Walk& walk)
{
    bool ownBlock = false;
    bool ignoreParents = false;
    for (const auto& c : object->Components()) {
        if (const auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->isActiveAndEnabled()) {
            ownBlock = ownBlock || !g->blocksRaycasts();
            ignoreParents = ignoreParents || g->ignoreParentGroups();
        }
    }
    // A group that ignores its parents drops an inherited block but still applies its own, so it
    // can be hit inside a blocked panel.
    blocked = ignoreParents ? ownBlock : (blocked || ownBlock);
    // The root's own order was already passed in by RaycastAll; a nested canvas changes it for
    // itself and everything below it.
    if (object != walk.rootObject)
        if (const auto* nested = object->GetComponent<Canvas>();
            nested && nested->enabled() && nested->overrideSorting())
            sortingOrder = nested->sortingOrder();

    for (const auto& c : object->Components()) {
        auto* graphic = dynamic_cast<Graphic*>(c.get());
        if (!graphic || !graphic->isActiveAndEnabled()) continue;
        // Counted before the tests below, so depth follows the walk order whether or not other
        // graphics can be hit.
        const int depth = ++walk.depth;
        if (blocked || !graphic->raycastTarget()) continue;
        Vector2 local;
        if (!FromCanvasSpace(placement, walk.canvasSpacePoint, local) || !placement.rect.Contains(local)) continue;
        if (!graphic->Raycast(local)) continue;
        RaycastResult hit;
        hit.gameObject = object;
        hit.graphic = graphic;
        hit.screenPosition = walk.screenPoint;
        hit.sortingOrder = sortingOrder;
        hit.depth = depth;
        walk.out->push_back(hit);
    }
    // Children come after their parent's graphics and so get higher depths: a child beats its
    // parent, and a later sibling an earlier one, unless sorting orders differ.
    for (int i = 0; i < object->ChildCount(); ++i) {
        GameObject* child = object->GetChild(i);
        if (!child->activeInHierarchy()) continue;
        Visit(child, PlaceChild(placement, *child), sortingOrder, blocked, walk);
    }
}

}  // namespace

void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out)
{
    out.clear();
    Walk walk;
    walk.screenPoint = screenPoint;
    walk.out = &out;
    // Kept between calls: a tap looks the canvases up without allocating.
    static std::vector<Canvas*> roots;
    Canvas::RootCanvases(roots);
    for (Canvas* canvas : roots) {
        const UIPlacement placement = RootCanvasPlacement(*canvas);
        walk.canvasSpacePoint = CanvasPointToSpace(placement, canvas->ScreenToCanvasPoint(screenPoint));
        walk.rootObject = canvas->gameObject();
        Visit(canvas->gameObject(), placement, canvas->sortingOrder(), false, walk);
    }
    // Sorting order decides first: order 1 at depth 2 comes before order 0 at depth 9. Within one
    // order the greater depth wins.
    std::stable_sort(out.begin(), out.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.depth > b.depth;
    });
}

std::vector<RaycastResult> RaycastAll(Vector2 screenPoint)
{
    std::vector<RaycastResult> out;
    RaycastAll(screenPoint, out);
    return out;
}

RaycastResult RaycastTop(Vector2 screenPoint)
{
    std::vector<RaycastResult> hits;
    RaycastAll(screenPoint, hits);
    // With no hit the result is a default RaycastResult, not an error.
    return hits.empty() ? RaycastResult{} : hits.front();
}

}  // namespace engine
