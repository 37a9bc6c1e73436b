// The win dialog: "Level  N" on top, the key slots and the balance above it,
// the +5 coins, the key filling up with its percent, the 3x advert button,
// and the small skins and settings buttons at the bottom of the panel.
#include <string>

#include "app/ui_text_view.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/scene/layouts/dialog_kit.h"
#include "game/scene/layouts/dialog_layout_builders.h"
#include "game/screen/dialogs/dlg_game_win.h"

namespace Zorbel::DialogLayouts {

using namespace DialogKit;

void BuildWin(engine::GameObject* root)
{
    engine::RectTransform::Of(root)->Stretch();
    auto* dlg = root->AddComponent<DlgGameWin>();
    engine::GameObject* panel = Panel(root, 0, 20, 620, 860);

    // Top row: the three key slots on the left, the balance on the right.
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* slot
            = Node(panel, "keyList" + std::to_string(i), -230.0f + 74.0f * static_cast<float>(i), -360, 160, 160);
        slot->transform()->SetLocalScale({0.4f, 0.4f, 1});
        dlg->keyList.push_back(Picture(slot, "icon_key", kWhite));
    }
    dlg->coin = CoinCounter(panel, "coin", 175, -360, 36);

    dlg->levelText = Label(Node(panel, "levelText", 0, -260, 560, 80), "Level  1", 56, kInk);

    // The level's coins: a coin picture (what flies) with the amount beside it.
    engine::GameObject* delta = Node(panel, "deltaCoin", -40, -160, 72, 72);
    engine::Image* deltaIcon = Picture(delta, "icon_coin", kWhite);
    engine::Text* deltaLabel = Label(Node(delta, "label", 96, 0, 120, 72), "+5", 48, Hex(0xE0A100));
    auto* deltaView = delta->AddComponent<UITextView>();
    deltaView->bg = deltaIcon;
    deltaView->label = deltaLabel;
    dlg->deltaCoin = deltaView;

    // Key progress: the key fills from the bottom; the percent underneath.
    engine::GameObject* widget = Node(panel, "keyCurr", 0, 10, 240, 260);
    engine::GameObject* keyBox = Node(widget, "keyBox", 0, -20, 160, 160);
    Picture(keyBox, "icon_key", {0.78f, 0.79f, 0.84f, 1});
    engine::Image* fill = Picture(Node(keyBox, "keyFill", 0, 0, 160, 160), "icon_key", kWhite);
    fill->SetType(engine::ImageType::Filled);
    fill->SetFillMethod(engine::FillMethod::Vertical);
    fill->SetFillOrigin(0);
    fill->SetFillAmount(0);
    engine::Text* percent = Label(Node(widget, "percent", 0, 100, 200, 56), "0%", 40, kInk);
    auto* keyView = widget->AddComponent<UITextView>();
    keyView->bg = fill;
    keyView->label = percent;
    dlg->keyCurr = keyView;

    // The 3x advert: film icon (child 0), coin icon (child 1, what flies), label.
    engine::GameObject* offer = Node(panel, "btn3x", 0, 210, 420, 100);
    engine::Image* offerBg = Picture(offer, "pill", kOrange, true);
    auto* offerButton = offer->AddComponent<engine::Button>();
    offerButton->SetTargetGraphic(offerBg);
    Picture(Node(offer, "icon", -160, 0, 56, 56), "film", kWhite);
    Picture(Node(offer, "coinIcon", -95, 0, 56, 56), "icon_coin", kWhite);
    Label(Node(offer, "label", 70, 0, 240, 100), "x3 COINS", 40, kWhite);
    dlg->btn3x = offerButton;

    dlg->btnBalls = IconButton(panel, "btnBalls", -220, 340, 100, "ball");
    dlg->btnSet = IconButton(panel, "btnSet", 220, 340, 100, "gear");
    Caption(panel, "hint", 0, 340, 300, "Tap outside to go on", 28, kSoftInk);

    // The flying key travels in panel space, drawn over the panel's content.
    engine::GameObject* key = Node(panel, "keyTmp", 0, -10, 160, 160);
    dlg->keyTmp = Picture(key, "icon_key", kWhite);
    key->SetActive(false);

    engine::GameObject* fly = Fill(root, "flyCoin");
    dlg->flyCoin = fly;
}

}  // namespace Zorbel::DialogLayouts
