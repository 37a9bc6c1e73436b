/*
 * Native size comes from the preferred sizes: 256 texels at uvRect width 0.5 give 128.
 */
#include "engine/ui/raw_image.h"

#include "engine/ui/rect_transform.h"

namespace engine {

void RawImage::SetNativeSize()
{
    if (!texture_) return;
    RectTransform* rt = rectTransform();
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({preferredWidth(), preferredHeight()});
}

}  // namespace engine
