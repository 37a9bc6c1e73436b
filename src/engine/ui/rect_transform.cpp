/*
 * Answers where a UI object lies, and edits the values that decide it. Position is kept in the
 * Transform, while anchors, pivot and sizeDelta are kept here. Rectangles and canvas points are
 * not cached: each query runs ComputePlacement again, so it follows the parent's present layout
 * and costs that work on every call.
 */
#include "engine/ui/rect_transform.h"

#include "engine/ui/canvas.h"
#include "engine/ui/ui_placement.h"

namespace engine {

RectTransform* RectTransform::Of(GameObject* object)
{
    if (!object) return nullptr;
    if (auto* rt = object->GetComponent<RectTransform>()) return rt;
    return object->AddComponent<RectTransform>();
}

Vector2 RectTransform::anchoredPosition() const
{
    if (!gameObject()) return {0, 0};
    const Vector3& p = gameObject()->transform()->LocalPosition();
    return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vector2 p)
{
    if (!gameObject()) return;
    Transform* t = gameObject()->transform();
    // z is read back and written unchanged, since the renderer uses it.
    t->SetLocalPosition({p.x, p.y, t->LocalPosition().z});
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size)
{
    Vector2 parentSize{0, 0};
    if (gameObject() && gameObject()->parent()) parentSize = ComputePlacement(*gameObject()->parent()).rect.size();
    const int i = axis == RectAxis::Horizontal ? 0 : 1;
    // Takes off the part the anchors already span: parent 400 wide, anchors 0.25 to 0.75 span 200,
    // so a size of 300 stores 100.
    sizeDelta_[i] = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
}

void RectTransform::Stretch()
{
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
}

Rect RectTransform::rect() const
{
    // Without an object there is no parent to span, so sizeDelta counts as the full size: 100 with
    // pivot 0.5 runs from -50 to 50.
    if (!gameObject()) return Rect(-sizeDelta_.x * pivot_.x, -sizeDelta_.y * pivot_.y, sizeDelta_.x, sizeDelta_.y);
    return ComputePlacement(*gameObject()).rect;
}

std::array<Vector2, 4> RectTransform::CanvasCorners() const
{
    std::array<Vector2, 4> out{};
    if (!gameObject()) return out;
    const UIPlacement p = ComputePlacement(*gameObject());
    const Rect& r = p.rect;
    const Vector2 local[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (int i = 0; i < 4; ++i) out[i] = CanvasSpaceToPoint(p, ToCanvasSpace(p, local[i]));
    return out;
}

Vector2 RectTransform::CanvasCenter() const
{
    if (!gameObject()) return {0, 0};
    const UIPlacement p = ComputePlacement(*gameObject());
    return CanvasSpaceToPoint(p, ToCanvasSpace(p, p.rect.center()));
}

bool RectTransform::ContainsCanvasPoint(Vector2 canvasPoint) const
{
    if (!gameObject()) return false;
    const UIPlacement p = ComputePlacement(*gameObject());
    Vector2 local;
    // local is read only after FromCanvasSpace succeeds; a failed conversion counts as a miss.
    return FromCanvasSpace(p, CanvasPointToSpace(p, canvasPoint), local) && p.rect.Contains(local);
}

}  // namespace engine
