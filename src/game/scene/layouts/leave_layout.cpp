// The question before leaving: a title, then leave and stay side by side,
// stay in the game's green as the choice a player usually wants.
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/scene/layouts/dialog_kit.h"
#include "game/scene/layouts/dialog_layout_builders.h"
#include "game/screen/dialogs/dlg_leave_game.h"

namespace Zorbel::DialogLayouts {

using namespace DialogKit;

void BuildLeave(engine::GameObject* root)
{
    engine::RectTransform::Of(root)->Stretch();
    auto* dlg = root->AddComponent<DlgLeaveGame>();
    engine::GameObject* panel = Panel(root, 0, 0, 600, 360);
    Title(panel, "Leave the game?", -90);
    dlg->btnLeave = PillButton(panel, "btnLeave", -140, 70, 240, 100, kOrange, "close", "LEAVE");
    dlg->btnStay = PillButton(panel, "btnStay", 140, 70, 240, 100, kGreen, "play", "STAY");
}

}  // namespace Zorbel::DialogLayouts
