// The gift chest: the balance, a row of keys, three chests, a second row of
// keys, then either the notice "tap a chest" or the offer of three more keys
// for an advert, and the skip button.
#include <string>

#include "app/ui_text_view.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/scene/layouts/dialog_kit.h"
#include "game/scene/layouts/dialog_layout_builders.h"
#include "game/screen/dialogs/dlg_game_gift.h"

namespace Zorbel::DialogLayouts {

using namespace DialogKit;

namespace {

// A chest: the closed chest (child 0, tapped to open) and the reward label
// (child 1) whose child 0 is the coin that flies.
engine::GameObject* Chest(engine::GameObject* row, int index, float x)
{
    engine::GameObject* chest = Node(row, "items" + std::to_string(index), x, 0, 180, 200);
    engine::GameObject* lid = Node(chest, "lid", 0, 0, 180, 180);
    engine::Image* lidImage = Picture(lid, "chest", kWhite, true);
    lid->AddComponent<engine::Button>()->SetTargetGraphic(lidImage);

    engine::GameObject* reward = Node(chest, "reward", 0, 0, 180, 180);
    Picture(reward, "circle", Hex(0xFFF4D6));
    Picture(Node(reward, "coinIcon", 0, -20, 80, 80), "icon_coin", kWhite);
    engine::Text* label = Label(Node(reward, "label", 0, 50, 170, 60), "+1", 44, Hex(0xE0A100));
    auto* view = reward->AddComponent<UITextView>();
    view->label = label;
    reward->SetActive(false);
    return chest;
}

}  // namespace

void BuildGift(engine::GameObject* root)
{
    engine::RectTransform::Of(root)->Stretch();
    auto* dlg = root->AddComponent<DlgGameGift>();
    engine::GameObject* panel = Panel(root, 0, 0, 640, 920);
    Title(panel, "Lucky Chests", -390);
    dlg->coin = CoinCounter(panel, "coin", 0, -310, 38);

    for (int i = 0; i < 3; ++i)
        dlg->keyListTop.push_back(
            KeyIndicator(panel, "keyListTop" + std::to_string(i), -80.0f + 80.0f * static_cast<float>(i), -215, 64));

    // The chests are the only children of their row, in list order.
    engine::GameObject* row = Node(panel, "chests", 0, -30, 620, 220);
    for (int i = 0; i < 3; ++i) dlg->items.push_back(Chest(row, i, -200.0f + 200.0f * static_cast<float>(i)));

    for (int i = 0; i < 3; ++i)
        dlg->keyListBottom.push_back(
            KeyIndicator(panel, "keyListBottom" + std::to_string(i), -80.0f + 80.0f * static_cast<float>(i), 150, 64));

    engine::GameObject* tip = Node(panel, "bomTip", 0, 255, 600, 80);
    Label(tip, "Tap a chest to open it with a key", 32, kSoftInk, false);
    dlg->bomTip = tip;

    engine::GameObject* offer = Node(panel, "bomReward", 0, 255, 600, 110);
    dlg->btnReward = PillButton(offer, "btnReward", 0, 0, 440, 100, kOrange, "film", "+3 KEYS");
    offer->SetActive(false);
    dlg->bomReward = offer;

    dlg->btnSkip = TextButton(panel, "btnSkip", 0, 380, "Skip");
    dlg->flyCoin = Fill(root, "flyCoin");
}

}  // namespace Zorbel::DialogLayouts
