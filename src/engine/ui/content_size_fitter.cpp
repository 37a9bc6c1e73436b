/*
 * Copies the preferred size of the object's graphic into its rectangle. Changing either fit mode
 * applies both axes at once, and ForceLayout does the same for a whole subtree.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void ContentSizeFitter::SetHorizontalFit(FitMode mode)
{
    horizontal_ = mode;
    Apply();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode)
{
    vertical_ = mode;
    Apply();
}

void ContentSizeFitter::Apply()
{
    if (!gameObject()) return;
    const Graphic* graphic = gameObject()->GetComponent<Graphic>();
    RectTransform* rt = RectTransform::Of(gameObject());
    // Graphics ask for nothing as their minimum.
    if (horizontal_ != FitMode::Unconstrained)
        rt->SetSizeWithCurrentAnchors(
            RectAxis::Horizontal, horizontal_ == FitMode::PreferredSize && graphic ? graphic->preferredWidth() : 0);
    // Height comes after width, so a preferred height that depends on the rectangle's width is
    // asked for with the new width in place.
    if (vertical_ != FitMode::Unconstrained)
        rt->SetSizeWithCurrentAnchors(
            RectAxis::Vertical, vertical_ == FitMode::PreferredSize && graphic ? graphic->preferredHeight() : 0);
}

void ForceLayout(GameObject* root)
{
    if (!root) return;
    // Apply does not look at enabled() itself, so disabled fitters are skipped here.
    for (ContentSizeFitter* f : root->GetComponentsInChildren<ContentSizeFitter>(true))
        if (f->enabled()) f->Apply();
}

}  // namespace engine
