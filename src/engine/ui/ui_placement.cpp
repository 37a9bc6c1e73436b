/*
 * Computes where a UI object lies by composing placements from the root canvas down to it. Each
 * step resolves the child's anchors against its parent's rectangle, then multiplies the child's
 * own matrix onto the parent's, so a finished placement maps straight to canvas space. The
 * conversion functions need only that placement and not the object.
 */
#include "engine/ui/ui_placement.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

UIPlacement RootCanvasPlacement(const Canvas& canvas)
{
    UIPlacement p;
    const Vector2 size = canvas.size();
    p.rect = Rect(-size.x * 0.5f, -size.y * 0.5f, size.x, size.y);
    p.canvasSize = size;
    p.canvas = &canvas;
    return p;
}

// The anchors mark a box in the parent and sizeDelta is added to its size. With a parent spanning
// -50 to 50, anchors 0 and 1, pivot 0.5 and sizeDelta -20, the child is 80 wide, its reference
// point is 0 and its own rectangle runs from -40 to 40.
UIPlacement PlaceChild(const UIPlacement& parent, const GameObject& child)
{
    // Without a RectTransform the object fills its parent.
    Vector2 anchorMin{0, 0}, anchorMax{1, 1}, pivot{0.5f, 0.5f}, sizeDelta{0, 0};
    if (const auto* rt = child.GetComponent<RectTransform>()) {
        anchorMin = rt->anchorMin();
        anchorMax = rt->anchorMax();
        pivot = rt->pivot();
        sizeDelta = rt->sizeDelta();
    }
    const Vector2 parentMin = parent.rect.min();
    const Vector2 parentSize = parent.rect.size();
    const Vector2 boxMin = parentMin + anchorMin * parentSize;
    const Vector2 boxMax = parentMin + anchorMax * parentSize;
    const Vector2 size = boxMax - boxMin + sizeDelta;
    const Vector2 reference = boxMin + (boxMax - boxMin) * pivot;

    const Transform* t = child.transform();
    const Vector3 local = t->LocalPosition();
    // Most UI objects are neither turned nor scaled: skip those products.
    glm::mat4 m(1.0f);
    // Column 3 is the translation. Rotation and scale are multiplied on the right, so a point is
    // scaled, then turned, both about the pivot, and moved last.
    m[3] = glm::vec4(reference.x + local.x, reference.y + local.y, local.z, 1.0f);
    if (t->LocalRotation() != Quaternion(1, 0, 0, 0)) m *= glm::mat4_cast(t->LocalRotation());
    if (t->LocalScale() != Vector3(1, 1, 1)) m = glm::scale(m, t->LocalScale());

    UIPlacement p;
    p.rect = Rect(-size.x * pivot.x, -size.y * pivot.y, size.x, size.y);
    p.toCanvas = parent.toCanvas * m;
    p.canvasSize = parent.canvasSize;
    p.canvas = parent.canvas;
    return p;
}

namespace {
// Recurses to the top first and places on the way back. The root canvas object takes the canvas
// size, and its RectTransform is not read. With no canvas, the topmost object is placed in a
// default placement.
UIPlacement PlaceBelow(const GameObject& object, const GameObject* rootCanvasObject, const Canvas* rootCanvas)
{
    if (&object == rootCanvasObject) return RootCanvasPlacement(*rootCanvas);
    const GameObject* parent = object.parent();
    if (!parent) return PlaceChild(UIPlacement{}, object);
    return PlaceChild(PlaceBelow(*parent, rootCanvasObject, rootCanvas), object);
}
}  // namespace

UIPlacement ComputePlacement(const GameObject& object)
{
    const Canvas* root = Canvas::RootOf(object);
    return PlaceBelow(object, root ? root->gameObject() : nullptr, root);
}

Vector2 CanvasSpaceToPoint(const UIPlacement& placement, Vector2 canvasSpace)
{
    // On an 800 x 600 canvas the centre (0, 0) becomes (400, 300) and the corner (-400, 300)
    // becomes (0, 0).
    return {canvasSpace.x + placement.canvasSize.x * 0.5f, placement.canvasSize.y * 0.5f - canvasSpace.y};
}

Vector2 CanvasPointToSpace(const UIPlacement& placement, Vector2 canvasPoint)
{
    return {canvasPoint.x - placement.canvasSize.x * 0.5f, placement.canvasSize.y * 0.5f - canvasPoint.y};
}

Vector2 ToCanvasSpace(const UIPlacement& placement, Vector2 local)
{
    const glm::vec4 v = placement.toCanvas * glm::vec4(local.x, local.y, 0.0f, 1.0f);
    return {v.x, v.y};
}

bool FromCanvasSpace(const UIPlacement& placement, Vector2 canvasSpace, Vector2& local)
{
    // The canvas is drawn flat, so only the x-y part of the matrix matters.
    const glm::mat4& m = placement.toCanvas;
    const float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
    const float det = a * d - b * c;
    // Written as a negated comparison so that a NaN determinant is refused too. `local` is left
    // untouched on failure.
    if (!(std::fabs(det) > 1e-12f)) return false;
    const float px = canvasSpace.x - m[3][0];
    const float py = canvasSpace.y - m[3][1];
    local = {(d * px - b * py) / det, (a * py - c * px) / det};
    return true;
}

}  // namespace engine
