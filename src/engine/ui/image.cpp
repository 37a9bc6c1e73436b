/*
 * Clamps the fill share and fits the rectangle to the sprite's pixel size; an empty sprite leaves
 * it alone.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {

void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0 : std::clamp(amount, 0.0f, 1.0f); }

void Image::SetNativeSize()
{
    if (sprite_.IsEmpty()) return;
    RectTransform* rt = rectTransform();
    // With equal anchors sizeDelta is the whole size.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(sprite_.size);
}

}  // namespace engine
