// The lucky skin: title, keys and balance on top, the skin spinning in front
// of a turning light flash, then one of two layouts: the video layout (get
// it with an advert, or no thanks) or the buy layout (price notice, buy for
// 50 coins, an advert for 50 coins, or no thanks).
#include <string>

#include "app/ui_text_view.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/scene/layouts/dialog_kit.h"
#include "game/scene/layouts/dialog_layout_builders.h"
#include "game/screen/dialogs/dlg_lucky_actor.h"

namespace Zorbel::DialogLayouts {

using namespace DialogKit;

void BuildLucky(engine::GameObject* root)
{
    engine::RectTransform::Of(root)->Stretch();
    auto* dlg = root->AddComponent<DlgLuckyActor>();
    engine::GameObject* panel = Panel(root, 0, 0, 620, 960);
    Title(panel, "Lucky Ball!", -400);
    for (int i = 0; i < 3; ++i)
        dlg->keyListTop.push_back(
            KeyIndicator(panel, "keyListTop" + std::to_string(i), -250.0f + 56.0f * static_cast<float>(i), -320, 48));
    dlg->coin = CoinCounter(panel, "coin", 180, -320, 34);

    engine::GameObject* flash = Node(panel, "flash", 0, -110, 460, 460);
    Picture(flash, "flash", Hex(0xFFE27A, 0.85f));
    dlg->flash = flash;

    engine::GameObject* holder = Node(panel, "tmpActor", 0, -110, 300, 300);
    holder->transform()->SetLocalScale({220, 220, 220});
    dlg->tmpActor = holder;

    engine::GameObject* tip = Node(panel, "tipPrice", 0, 150, 400, 64);
    Label(Node(tip, "label", -40, 0, 260, 64), "Only", 38, kInk);
    Picture(Node(tip, "icon", 60, 0, 48, 48), "icon_coin", kWhite);
    Label(Node(tip, "price", 120, 0, 80, 64), std::to_string(DlgLuckyActor::kPrice), 38, kInk);
    dlg->tipPrice = tip;

    engine::GameObject* video = Node(panel, "videoLay", 0, 300, 600, 300);
    dlg->btnVideo = PillButton(video, "btnVideo", 0, -40, 440, 104, kOrange, "film", "GET IT FREE");
    dlg->btnSkipVideo = TextButton(video, "btnSkipVideo", 0, 90, "No thanks");
    dlg->videoLay = video;

    engine::GameObject* buy = Node(panel, "buyLay", 0, 300, 600, 320);
    dlg->btnBuy = PillButton(
        buy, "btnBuy", 0, -80, 440, 96, kGreen, "icon_coin", "BUY  " + std::to_string(DlgLuckyActor::kPrice));
    // The coin advert: film icon (child 0), coin icon (child 1, what flies), label.
    engine::GameObject* watch = Node(buy, "btnWatch", 0, 30, 440, 96);
    engine::Image* watchBg = Picture(watch, "pill", kOrange, true);
    auto* watchButton = watch->AddComponent<engine::Button>();
    watchButton->SetTargetGraphic(watchBg);
    Picture(Node(watch, "icon", -160, 0, 54, 54), "film", kWhite);
    Picture(Node(watch, "coinIcon", -90, 0, 54, 54), "icon_coin", kWhite);
    Label(Node(watch, "label", 50, 0, 240, 96), "+" + std::to_string(DlgLuckyActor::kWatchCoins), 40, kWhite);
    dlg->btnWatch = watchButton;
    dlg->btnSkipBuy = TextButton(buy, "btnSkipBuy", 0, 125, "No thanks");
    dlg->buyLay = buy;
    buy->SetActive(false);

    dlg->flyCoin = Fill(root, "flyCoin");
    PreviewCamera(root, holder);
}

}  // namespace Zorbel::DialogLayouts
