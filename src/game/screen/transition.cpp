/*
 * Hides the start of a run behind a fade: the image turns opaque over 0.5 s, PlayStart runs while
 * it covers the view, and it clears over another 0.5 s. The image's enabled flag doubles as the
 * state IsFading reports.
 */
#include "game/screen/transition.h"

#include "app/actions.h"
#include "app/extend_kelvo.h"
#include "engine/ui/image.h"
#include "game/screen/zorbel_activity.h"

namespace Zorbel {

void Transition::Awake()
{
    Instance = this;
    img = gameObject()->GetComponent<engine::Image>();
    if (engine::Image* i = img.Get()) i->SetEnabled(false);
}

void Transition::OnDestroy()
{
    // Cleared only if it still points here, so destroying an older object does not wipe out its
    // successor.
    if (Instance == this) Instance = nullptr;
}

bool Transition::IsFading() const { return img && img->enabled(); }

void Transition::Show()
{
    engine::Image* i = img.Get();
    if (!i) return;
    ExtendKelvo::ClearActions(i, true);
    ExtendKelvo::SetAlpha(i, 0);
    i->SetEnabled(true);
    i->SetRaycastTarget(true);
    engine::Handle<engine::Image> image(i);
    Actions::sequence(i)
        .Append(Actions::alpha(i, 1, 0.5f))
        .AppendCallback([image] {
            if (ZorbelActivity::Instance) ZorbelActivity::Instance->PlayStart();
            if (engine::Image* im = image.Get()) im->SetRaycastTarget(false);
        })
        .Append(Actions::alpha(i, 0, 0.5f))
        .AppendCallback([image] {
            if (engine::Image* im = image.Get()) im->SetEnabled(false);
        })
        .SetUpdate(true);
}

}  // namespace Zorbel
