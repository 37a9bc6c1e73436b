/*
 * Offers one locked skin, for an advert or for coins, and carries out the player's choice. ShowDlg
 * draws the skin and stores it in recommend before showing, because OnShown builds the preview
 * from it and picks the layout. Clicks reach OnClick; an advert's reward comes back later through
 * a callback, while a purchase runs at once. Both ways of getting the skin end in TakeSkin, and
 * Dismiss has the win dialog refresh its coins.
 */
#include "game/screen/dialogs/dlg_lucky_actor.h"

#include <string>

#include "app/actions.h"
#include "app/comm_util.h"
#include "app/extend_kelvo.h"
#include "app/toast.h"
#include "app/touch_registration.h"
#include "app/ui_text_view.h"
#include "bridge/mirelo_bridge.h"
#include "engine/core/random.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/ball/player_controller.h"
#include "game/progress/actor_data.h"
#include "game/progress/storage_zorbel.h"
#include "game/resources/res_zorbel.h"
#include "game/screen/dialogs/dlg_common.h"
#include "game/screen/dialogs/dlg_game_win.h"
#include "game/screen/zorbel_activity.h"

namespace Zorbel {

namespace {

// Gives null for a button the layout lacks. OnClick turns away a null object first, so an absent
// button cannot match a click.
engine::GameObject* ObjectOf(const engine::Component* c) { return c ? c->gameObject() : nullptr; }

void SetVisible(const engine::Handle<engine::GameObject>& go, bool visible)
{
    if (go) go->SetActive(visible);
}

// The advert failure of both offers: the dialog stays as it was.
const Mirelo::Action& NothingOnFail()
{
    static const Mirelo::Action nothing = [] {};
    return nothing;
}

// The offered skin becomes owned, saved as the current skin and worn by the ball.
void TakeSkin(int skin)
{
    ActorData::UnLockActor(skin);
    ActorData::SetActorIndex(skin);
    ZorbelActivity* game = ZorbelActivity::Instance.Get();
    // SetActor is given no index, so the skin is saved as the current one before the ball is told
    // to change. Without a game screen or a ball the skin is still unlocked and selected.
    if (PlayerController* ball = game ? game->role.Get() : nullptr) ball->SetActor();
}

}  // namespace

void DlgLuckyActor::ShowDlg(DlgGameWin* winDlg)
{
    const int index = ActorData::GetRandomLocked();
    // Zero counts as no offer, like the negatives, and the test comes before the build, so a call
    // with nothing to offer creates no dialog.
    if (index <= 0) return;
    if (!_dlg) {
        ResZorbel* res = ResZorbel::Instance.Get();
        if (!res) {
            engine::Log::Error("DlgLuckyActor: no game resources");
            return;
        }
        _dlg = CreateFromLayout<DlgLuckyActor>(res->layDlgLuckyActor, "layDlgLuckyActor");
        if (!_dlg) return;
    }
    _dlg->_winDlg = winDlg;
    _dlg->recommend = index;
    _dlg->Show(GameScreenOwner());
    // Recorded after the showing, so the layout choice sees only the earlier offers.
    ActorData::RecommendActor(index);
}

bool DlgLuckyActor::IsShow() { return _dlg && _dlg->Showing; }

void DlgLuckyActor::OnCreate(IDialogMgr* dlgMgr)
{
    UIDialog::OnCreate(dlgMgr);
    inputDelay = kOpensDuringPlayInputDelay;  // opens by itself, under a tapping thumb
    showAnim = false;
    CanceledOnTouchOutside = false;
    GameAppTouch::SetCommTouch(btnVideo.Get(), this);
    GameAppTouch::SetCommTouch(btnBuy.Get(), this);
    GameAppTouch::SetCommTouch(btnWatch.Get(), this);
    GameAppTouch::SetCommTouch(btnSkipVideo.Get(), this);
    GameAppTouch::SetCommTouch(btnSkipBuy.Get(), this);
}

void DlgLuckyActor::OnShown()
{
    if (UITextView* balance = coin.Get()) balance->SetText(std::to_string(StorageZorbel::GetCoin()));

    if (engine::GameObject* light = flash.Get()) {
        engine::RectTransform* rect = engine::RectTransform::Of(light);
        // The dialog is reused and the turn has no end, so the one from the last showing is
        // cleared before a new one starts. Incremental loops go on from where the last cycle
        // stopped, -180 and then -360 degrees, instead of jumping back.
        ExtendKelvo::ClearActions(rect, false);
        Actions::RotateBy(rect, RotateVector, 3.75f)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Incremental);
    }
    SetActor();

    const int r = engine::Random::Range(0, 100);
    const JsonValue& offered = ActorData::RecommendList;
    const int n = offered.is_array() ? static_cast<int>(offered.size()) : 0;
    // The buy layout needs at least two entries already in the list and a roll below 50. With n =
    // 1 any roll gives the video layout; with n = 2 a roll of 49 gives the buy layout and 50 the
    // video one. A list that is not an array counts as empty.
    const bool showBuy = n > 1 && r < 50;
    SetVisible(videoLay, !showBuy);
    SetVisible(buyLay, showBuy);
    // OnWatchOk hides this button after paying, so a reused dialog has to bring it back at each
    // showing.
    if (btnWatch) btnWatch->gameObject()->SetActive(true);
    SetVisible(tipPrice, showBuy);
    KeysUpdate();
}

void DlgLuckyActor::SetActor()
{
    engine::GameObject* holder = tmpActor.Get();
    if (!holder) return;
    if (engine::GameObject* model = BuildActorPreview(holder, recommend)) SpinPreview(holder, model, 1.0f);
}

void DlgLuckyActor::KeysUpdate()
{
    _keyCurr = StorageZorbel::GetKeys();
    ShowKeyIndicators(keyListTop, _keyCurr);
}

void DlgLuckyActor::OnClick(engine::GameObject* go)
{
    if (!go) return;
    // An advert can end after the dialog has closed or been destroyed, so the callbacks hold a
    // handle instead of a bare this, and act only if it still resolves and the dialog is showing.
    const engine::Handle<DlgLuckyActor> self(this);
    if (go == ObjectOf(btnVideo.Get())) {
        Mirelo::MireloBridge::Plat()->AdRewardShow(
            "LuckyActor", "VideoActor",
            [self] {
                DlgLuckyActor* dlg = self.Get();
                if (dlg && dlg->Showing) dlg->OnVideoOk();
            },
            NothingOnFail());
    } else if (go == ObjectOf(btnBuy.Get())) {
        OnBtnBuy();
    } else if (go == ObjectOf(btnWatch.Get())) {
        Mirelo::MireloBridge::Plat()->AdRewardShow(
            "LuckyActor", "VideoCoin",
            [self] {
                DlgLuckyActor* dlg = self.Get();
                if (dlg && dlg->Showing) dlg->OnWatchOk();
            },
            NothingOnFail());
    } else if (go == ObjectOf(btnSkipBuy.Get()) || go == ObjectOf(btnSkipVideo.Get())) {
        Dismiss();
    }
}

void DlgLuckyActor::OnVideoOk()
{
    Dismiss();
    TakeSkin(recommend);
    ToastUtil::show("Successfully unlocked!");
}

void DlgLuckyActor::OnWatchOk()
{
    engine::GameObject* watch = ObjectOf(btnWatch.Get());
    // Once paid, the button stays hidden until the next OnShown. FlyCoin still gets the hidden
    // object, for its place and its coin icon.
    if (watch) watch->SetActive(false);
    StorageZorbel::AddCoin(kWatchCoins);
    FlyCoin(watch, kWatchCoins);
}

void DlgLuckyActor::OnBtnBuy()
{
    // Exactly 50 coins are enough. With 49 the toast appears and the dialog stays open for another
    // choice.
    if (StorageZorbel::GetCoin() < kPrice) {
        ToastUtil::show("Coin less, Need 50 coins!");
        return;
    }
    // Skin first, then the coins, as in the skins dialog: a kill between the two
    // writes must not leave the player paid and empty-handed.
    TakeSkin(recommend);
    StorageZorbel::AddCoin(-kPrice);
    // Closing comes after the payment because Dismiss makes the win dialog update its coins, and
    // the price should be gone from the balance by then.
    Dismiss();
    ToastUtil::show("Buy success!");
}

void DlgLuckyActor::FlyCoin(engine::GameObject* item, int delta)
{
    // The coins must already be in storage when this is called, since the old balance is worked
    // back from the new one: after a watch that began at 30 coins, total is 80 and pre is 30.
    const int total = StorageZorbel::GetCoin();
    const int pre = total - delta;
    engine::GameObject* icon = item && item->ChildCount() > 1 ? item->GetChild(1) : nullptr;
    UITextView* balance = coin.Get();
    const engine::GameObject* target = balance && balance->bg ? balance->bg->gameObject() : ObjectOf(balance);
    if (delta > 4 && icon && flyCoin) {
        const engine::Vector2 start = CanvasPointOf(item);
        // One coin flies for each five earned, each 0.1 s behind the one before: 50 coins make ten
        // copies, with delays from 0 to 0.9 s. Without an icon or a layer to fly on, no coins fly,
        // but the balance still counts up.
        for (int i = 0; i < delta / 5; ++i) {
            engine::GameObject* copy = MakeFlyCopy(icon, flyCoin.Get(), true);
            if (engine::Image* image = copy->GetComponent<engine::Image>()) image->SetColor({1, 1, 1, 1});
            PlaceAtCanvasPoint(copy, start + engine::Vector2{kFlyStartNudge.x, -kFlyStartNudge.y});
            FlyToAndVanish(copy, static_cast<float>(i) * 0.1f, target, 0.8f);
        }
    }
    const engine::Handle<DlgLuckyActor> self(this);
    // The dialog and its balance text are looked up again when the delay ends, as either may be
    // gone by then.
    AppDelay(0.45f, [self, pre, total] {
        DlgLuckyActor* dlg = self.Get();
        UITextView* c = dlg ? dlg->coin.Get() : nullptr;
        if (c) CommUtil::PlayAnimScore(c->label.Get(), pre, total, 0.5f);
    });
}

void DlgLuckyActor::Dismiss()
{
    UIDialog::Dismiss();
    // Done here and not in the purchase, so coins earned from the advert also reach the win dialog
    // when the player skips the skin.
    if (DlgGameWin* win = _winDlg.Get()) win->CoinUpdate();
}

void DlgLuckyActor::RemapReferences(const engine::CloneMap& map)
{
    map.Remap(coin);
    map.Remap(tmpActor);
    map.Remap(tipPrice);
    map.Remap(btnVideo);
    map.Remap(btnBuy);
    map.Remap(btnWatch);
    map.Remap(videoLay);
    map.Remap(buyLay);
    map.Remap(btnSkipVideo);
    map.Remap(btnSkipBuy);
    map.Remap(flyCoin);
    map.Remap(flash);
    for (auto& k : keyListTop) map.Remap(k);
}

}  // namespace Zorbel
