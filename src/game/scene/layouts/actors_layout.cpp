// The skins dialog: balance, title and close button on top, a grid of 21
// cells in four columns (ball picture, price tag with a coin on locked
// skins, border on the selected one), the unlock button at the bottom, and
// the preview holder over the grid with its camera.
#include <string>

#include "app/ui_text_view.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/progress/actor_data.h"
#include "game/scene/layouts/dialog_kit.h"
#include "game/scene/layouts/dialog_layout_builders.h"
#include "game/screen/dialogs/dlg_actors.h"

namespace Zorbel::DialogLayouts {

using namespace DialogKit;

namespace {

constexpr int kCells = 21;
constexpr int kColumns = 4;
constexpr int kRows = (kCells + kColumns - 1) / kColumns;
constexpr float kCellSize = 124;
constexpr float kCellStep = 138;

DlgActorItem* Cell(engine::GameObject* grid, int index)
{
    const float x = (static_cast<float>(index % kColumns) - (kColumns - 1) * 0.5f) * kCellStep;
    const float y = (static_cast<float>(index / kColumns) - (kRows - 1) * 0.5f) * kCellStep;
    engine::GameObject* cell = Node(grid, "items" + std::to_string(index), x, y, kCellSize, kCellSize);
    auto* item = cell->AddComponent<DlgActorItem>();

    engine::GameObject* bg = Node(cell, "selectBG", 0, 0, kCellSize, kCellSize);
    engine::Image* bgImage = Picture(bg, "cell", Hex(0xEEF1F8), true);
    bg->AddComponent<engine::Button>()->SetTargetGraphic(bgImage);
    item->selectBG = bgImage;

    item->actor = Picture(Node(cell, "actor", 0, -8, 84, 84), "ball_" + std::to_string(index), kWhite);

    engine::GameObject* price = Node(cell, "coin", 0, 42, 100, 34);
    Picture(price, "pill", {0.17f, 0.18f, 0.24f, 0.75f});
    engine::Image* coinIcon = Picture(Node(price, "icon", -32, 0, 28, 28), "icon_coin", kWhite);
    engine::Text* priceLabel
        = Label(Node(price, "label", 14, 0, 64, 34), std::to_string(ActorData::ActorCoin), 24, kWhite);
    auto* priceView = price->AddComponent<UITextView>();
    priceView->bg = coinIcon;
    priceView->label = priceLabel;
    item->coin = priceView;

    engine::GameObject* border = Node(cell, "selectBord", 0, 0, kCellSize + 10, kCellSize + 10);
    item->selectBord = Picture(border, "cell_border", kWhite);
    border->SetActive(false);
    return item;
}

}  // namespace

void BuildActors(engine::GameObject* root)
{
    engine::RectTransform::Of(root)->Stretch();
    auto* dlg = root->AddComponent<DlgActors>();
    engine::GameObject* panel = Panel(root, 0, 0, 660, 1100);
    Title(panel, "Skins", -480);
    dlg->coin = CoinCounter(panel, "coin", -200, -480, 34);
    dlg->btnClose = IconButton(panel, "btnClose", 270, -480, 80, "close");

    engine::GameObject* grid = Node(panel, "grid", 0, -10, kColumns * kCellStep, kRows * kCellStep);
    for (int i = 0; i < kCells; ++i) dlg->items.push_back(Cell(grid, i));

    engine::GameObject* unlock = Node(panel, "btnUnlock", 0, 470, 420, 100);
    engine::Image* unlockBg = Picture(unlock, "pill", kGreen, true);
    auto* unlockButton = unlock->AddComponent<engine::Button>();
    unlockButton->SetTargetGraphic(unlockBg);
    Picture(Node(unlock, "icon", -150, 0, 56, 56), "icon_coin", kWhite);
    Label(Node(unlock, "label", 30, 0, 300, 100), "UNLOCK  " + std::to_string(ActorData::ActorCoin), 40, kWhite);
    dlg->btnUnlock = unlockButton;

    // The preview spins over the middle of the grid, big enough to read the skin.
    engine::GameObject* holder = Node(panel, "tmpActor", 0, -20, 300, 300);
    holder->transform()->SetLocalScale({260, 260, 260});
    holder->SetActive(false);
    dlg->tmpActor = holder;
    PreviewCamera(root, holder);
}

}  // namespace Zorbel::DialogLayouts
