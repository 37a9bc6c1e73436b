// The revive offer (a big countdown in a ring, the revive button, the skip
// text that appears later) and the game over (score counting up, best score,
// the consolation coin notice).
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/scene/layouts/dialog_kit.h"
#include "game/scene/layouts/dialog_layout_builders.h"
#include "game/screen/dialogs/dlg_game_over.h"
#include "game/screen/dialogs/dlg_game_revive.h"

namespace Zorbel::DialogLayouts {

using namespace DialogKit;

void BuildRevive(engine::GameObject* root)
{
    engine::RectTransform::Of(root)->Stretch();
    auto* dlg = root->AddComponent<DlgGameRevive>();
    engine::GameObject* panel = Panel(root, 0, 0, 600, 780);
    Title(panel, "Continue?", -310);

    // The ring drains clockwise from the top as the countdown runs.
    engine::GameObject* ring = Node(panel, "ring", 0, -80, 260, 260);
    Picture(ring, "ring", Hex(0xFFE2C2));
    engine::Image* fill = Picture(Node(ring, "ringFill", 0, 0, 260, 260), "ring", Hex(0xFF9528));
    fill->SetType(engine::ImageType::Filled);
    fill->SetFillMethod(engine::FillMethod::Radial360);
    fill->SetFillOrigin(2);
    dlg->ringFill = fill;
    dlg->timerLabel = Label(Node(ring, "timerLabel", 0, 0, 240, 240), "6", 130, kInk);

    dlg->btnRevive = PillButton(panel, "btnRevive", 0, 150, 420, 104, kOrange, "film", "REVIVE")->gameObject();
    dlg->btnPass = TextButton(panel, "btnPass", 0, 290, "No thanks")->gameObject();
}

void BuildOver(engine::GameObject* root)
{
    engine::RectTransform::Of(root)->Stretch();
    auto* dlg = root->AddComponent<DlgGameOver>();
    engine::GameObject* panel = Panel(root, 0, 0, 600, 720);
    Title(panel, "Game Over", -280);

    Caption(panel, "scoreCaption", 0, -180, 400, "SCORE", 30, kSoftInk, true);
    dlg->resultScoreText = Label(Node(panel, "resultScoreText", 0, -90, 500, 140), "0", 110, kInk);

    Caption(panel, "bestCaption", -70, 40, 200, "BEST", 34, kSoftInk, true);
    dlg->bestScoreText = Label(Node(panel, "bestScoreText", 70, 40, 200, 60), "0", 44, kInk);

    // One line in the pill: the label's box is too short for two.
    engine::GameObject* tip = Node(panel, "coinTip", 0, 150, 560, 80);
    Picture(tip, "pill", Hex(0xFFF4D6));
    Picture(Node(tip, "icon", -226, 0, 52, 52), "icon_coin", kWhite);
    Label(Node(tip, "label", 30, 0, 464, 56), "+1 coin for a strong run", 32, Hex(0xB07A00));
    tip->SetActive(false);
    dlg->coinTip = tip;

    Caption(panel, "hint", 0, 290, 500, "Tap outside to play again", 30, kSoftInk);
}

}  // namespace Zorbel::DialogLayouts
