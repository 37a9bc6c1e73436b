/*
 * Pays the win into storage as soon as the dialog is shown and lets the screen catch up through
 * timed animations. OnShown sets the order: coins are saved, the slots are drawn with the old key
 * count, the key flight is planned from that same count, and only then is the key progress saved.
 * FlyKey and FlyCoin therefore work with values taken when they are called, while their delayed
 * steps look the dialog up again through a handle. The final step of a key flight redraws the
 * slots and may lead on to the gift chest.
 */
#include "game/screen/dialogs/dlg_game_win.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/actions.h"
#include "app/comm_util.h"
#include "app/extend_kelvo.h"
#include "app/touch_registration.h"
#include "app/ui_text_view.h"
#include "bridge/mirelo_bridge.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/progress/actor_data.h"
#include "game/progress/storage_zorbel.h"
#include "game/resources/res_zorbel.h"
#include "game/screen/dialogs/dlg_actors.h"
#include "game/screen/dialogs/dlg_common.h"
#include "game/screen/dialogs/dlg_game_gift.h"
#include "game/screen/dialogs/dlg_lucky_actor.h"
#include "game/screen/dialogs/dlg_setting.h"
#include "game/screen/zorbel_activity.h"

namespace Zorbel {

namespace {

// Gives null for a missing component, so an unset button never matches in OnClick, where a null
// target has already been turned away.
engine::GameObject* ObjectOf(const engine::Component* c) { return c ? c->gameObject() : nullptr; }

}  // namespace

void DlgGameWin::ShowDlg()
{
    if (!_dlg) {
        ResZorbel* res = ResZorbel::Instance.Get();
        if (!res) {
            engine::Log::Error("DlgGameWin: no game resources");
            return;
        }
        _dlg = CreateFromLayout<DlgGameWin>(res->layDlgGameWin, "layDlgGameWin");
        if (!_dlg) return;
    }
    _dlg->Show(GameScreenOwner());
}

bool DlgGameWin::IsShow() { return _dlg && _dlg->Showing; }

void DlgGameWin::OnCreate(IDialogMgr* dlgMgr)
{
    UIDialog::OnCreate(dlgMgr);
    inputDelay = kOpensDuringPlayInputDelay;  // opens by itself, under a tapping thumb
    showAnim = false;
    CanceledOnTouchOutside = true;
    GameAppTouch::SetCommTouch(btnSet.Get(), this);
    GameAppTouch::SetCommTouch(btnBalls.Get(), this);
    GameAppTouch::SetCommTouch(btn3x.Get(), this);
}

void DlgGameWin::OnShown()
{
    if (engine::Image* key = keyTmp.Get()) key->gameObject()->SetActive(false);
    if (engine::Text* level = levelText.Get())
        level->SetText("Level  " + std::to_string(ZorbelActivity::CurrentLevelIndex() + 1));

    StorageZorbel::AddCoin(ActorData::CoinAddWinNum);
    if (UITextView* delta = deltaCoin.Get()) {
        delta->gameObject()->SetActive(true);
        delta->SetText("+" + std::to_string(ActorData::CoinAddWinNum));
    }
    // Drawn before the progress is saved, so a key earned by this win stays grey until it has
    // flown to its slot.
    JudgeKeys();

    const int progress = StorageZorbel::GetKeyProgress() + ActorData::KeyAddWinNum;
    // Has to come before AddKeyProgress: the target slot is found from the number of keys held
    // before this win.
    const bool flew = FlyKey(progress);
    StorageZorbel::AddKeyProgress(ActorData::KeyAddWinNum);

    ShowKeyProgress(progress);

    // The balance reads what it was before this win until the flying coins count it up.
    if (UITextView* balance = coin.Get())
        balance->SetText(std::to_string(StorageZorbel::GetCoin() - ActorData::CoinAddWinNum));
    FlyCoin(ActorData::CoinAddWinNum, false);
    if (engine::Button* offer = btn3x.Get()) offer->gameObject()->SetActive(true);

    // Reads the key count after this win. With three keys the gift chest is due, and the two
    // dialogs must not open over each other. A key in flight gets one extra second before the
    // offer.
    if (ActorData::CanRecommend(true, true) && StorageZorbel::GetKeys() <= 2) {
        const engine::Handle<DlgGameWin> self(this);
        AppDelay(flew ? 1.65f : 0.65f, [self] { DlgLuckyActor::ShowDlg(self.Get()); });
    }
}

void DlgGameWin::ShowKeyProgress(int progress)
{
    UITextView* widget = keyCurr.Get();
    if (!widget) return;
    widget->gameObject()->SetActive(true);
    float fill = static_cast<float>(progress) / 100.0f;
    if (engine::Image* bg = widget->bg.Get()) {
        bg->SetFillAmount(fill);
        // Reads the fill back so that the text agrees with the bar if the image limits the value.
        // A progress of 40 gives a fill of 0.4 and the text "40%".
        fill = bg->fillAmount();
    }
    // Whole percent, halves to even (the default rounding mode).
    widget->SetText(std::to_string(static_cast<long long>(std::nearbyint(fill * 100.0f))) + "%");
}

void DlgGameWin::CoinUpdate()
{
    if (UITextView* balance = coin.Get()) balance->SetText(std::to_string(StorageZorbel::GetCoin()));
    JudgeKeys();
}

void DlgGameWin::JudgeKeys()
{
    const int keys = StorageZorbel::GetKeys();
    const ResZorbel* res = ResZorbel::Instance.Get();
    // Without the resources the built-in grey stands in, so the slots can still be told apart.
    const engine::UIMaterial grey = res ? res->mGrayMaterial : engine::UIMaterial::Grey;
    for (size_t i = 0; i < keyList.size(); ++i)
        if (engine::Image* slot = keyList[i].Get())
            slot->SetMaterial(static_cast<int>(i) < keys ? engine::UIMaterial::Default : grey);
}

bool DlgGameWin::FlyKey(int progress)
{
    const int keys = StorageZorbel::GetKeys();
    // Holding the maximum is enough to start a flight without a completed bar, because the landing
    // is what opens the gift chest.
    if (progress < StorageZorbel::kKeyProgressFull && keys < StorageZorbel::kMaxKeys) return false;
    engine::Image* key = keyTmp.Get();
    if (!key || keyList.empty()) return false;
    // The old count is the index of the first empty slot: with one key held the new one goes to
    // index 1. A full set is capped to the last slot.
    const size_t target = static_cast<size_t>(std::min<int>(keys, static_cast<int>(keyList.size()) - 1));
    engine::Image* slot = keyList[target].Get();
    if (!slot) return false;

    const engine::Handle<DlgGameWin> self(this);
    engine::TweenHandle seq = Actions::sequence(key);
    seq.AppendInterval(0.5f);
    // The key takes the bar's place and scale in the same step that hides the bar, so it seems to
    // break loose from it. The shake that follows starts from this position.
    seq.AppendCallback([self] {
        DlgGameWin* dlg = self.Get();
        if (!dlg) return;
        engine::Image* k = dlg->keyTmp.Get();
        UITextView* widget = dlg->keyCurr.Get();
        if (!k) return;
        engine::GameObject* from = nullptr;
        if (widget) {
            widget->gameObject()->SetActive(false);
            if (engine::Image* bg = widget->bg.Get()) from = bg->gameObject()->parent();
        }
        k->gameObject()->SetActive(true);
        if (from) {
            PlaceAtCanvasPoint(k->gameObject(), CanvasPointOf(from));
            k->transform()->SetLocalScale(from->transform()->LocalScale());
        }
    });
    seq.Append(Actions::ShakePosition(key, 0.45f, 18));
    seq.AppendCallback([] {
        if (ResZorbel* res = ResZorbel::Instance.Get()) PlayClip(res->sShake);
    });
    // The key keeps its parent through the flight, so its end point is known now.
    const engine::Vector3 slotScale = slot->transform()->LocalScale();
    const engine::Vector2 end = LocalPointIn(key->gameObject()->parent(), CanvasPointOf(slot->gameObject()));
    seq.Append(Actions::moveTo(key, end, 0.68f, true));
    // Joined to the move, so both start together. The scaling lasts longer, 1 s against 0.68 s,
    // and so decides when the landing step runs.
    seq.Join(Actions::scaleTo(key, slotScale.x, slotScale.y, 1.0f));
    seq.AppendCallback([self] {
        DlgGameWin* dlg = self.Get();
        if (!dlg) return;
        if (engine::Image* k = dlg->keyTmp.Get()) k->gameObject()->SetActive(false);
        if (ResZorbel* res = ResZorbel::Instance.Get()) PlayClip(res->sKeyAdd);
        // The new key was saved back in OnShown, so this redraw lights its slot at the moment of
        // landing.
        dlg->JudgeKeys();
        // The bar the key left comes back, empty again, so the panel keeps no hole.
        dlg->ShowKeyProgress(StorageZorbel::GetKeyProgress());
        if (StorageZorbel::GetKeys() > 2) {
            AppDelay(0.55f, [self] {
                DlgGameWin* win = self.Get();
                if (!win) return;
                if (UITextView* delta = win->deltaCoin.Get()) delta->gameObject()->SetActive(false);
                DlgGameGift::ShowDlg(win);
            });
        }
    });
    return true;
}

void DlgGameWin::FlyCoin(int delta, bool isMul3)
{
    const int total = StorageZorbel::GetCoin();
    // The coins must be in storage before this call, since the starting number is worked out
    // backwards: a saved total of 25 with a delta of 5 counts from 20 to 25.
    const int pre = total - delta;
    engine::GameObject* source = nullptr;
    if (isMul3) {
        engine::GameObject* offer = ObjectOf(btn3x.Get());
        // The icon is the second child, so the button needs at least two children; otherwise no
        // coins fly, but the balance still counts up.
        source = offer && offer->ChildCount() > 1 ? offer->GetChild(1) : nullptr;
    } else {
        source = ObjectOf(deltaCoin.Get());
    }
    UITextView* balance = coin.Get();
    const engine::GameObject* target = balance && balance->bg ? balance->bg->gameObject() : ObjectOf(balance);
    if (delta > 0 && source && flyCoin) {
        // Spreads the launches over about half a second, or 0.8 s from nine coins up, so large
        // awards do not drag. Five coins start 0.1 s apart, fifteen about 0.053 s apart.
        const float step = delta < 9 ? 0.5f / static_cast<float>(delta) : 0.8f / static_cast<float>(delta);
        for (int i = 0; i < delta; ++i) {
            engine::GameObject* copy = MakeFlyCopy(source, flyCoin.Get(), true);
            FlyToAndVanish(copy, static_cast<float>(i) * step, target, 0.5f);
        }
    }
    const engine::Handle<DlgGameWin> self(this);
    // Both ends of the count are captured now, so a later change to the saved coins does not alter
    // this animation. The delay lets the first coins travel before the number moves.
    AppDelay(0.5f, [self, pre, total] {
        DlgGameWin* dlg = self.Get();
        UITextView* c = dlg ? dlg->coin.Get() : nullptr;
        if (c) CommUtil::PlayAnimScore(c->label.Get(), pre, total, 0.5f);
    });
}

void DlgGameWin::Dismiss()
{
    UIDialog::Dismiss();
    // Comes after the base class has closed the dialog, so play does not start beneath an open
    // one.
    if (ZorbelActivity* game = ZorbelActivity::Instance.Get()) game->PlayGame(true);
}

void DlgGameWin::OnClick(engine::GameObject* go)
{
    if (!go) return;
    if (go == ObjectOf(btnBalls.Get())) {
        DlgActors::ShowDlg(this);
    } else if (go == ObjectOf(btnSet.Get())) {
        DlgSetting::ShowDlg();
    } else if (go == ObjectOf(btn3x.Get())) {
        // Allows one request per showing, whatever the advert's answer; OnShown puts the button
        // back.
        go->SetActive(false);
        const engine::Handle<DlgGameWin> self(this);
        Mirelo::MireloBridge::Plat()->AdRewardShow(
            "Win", "Reward3X",
            [self] {
                DlgGameWin* dlg = self.Get();
                // An answer that arrives after closing pays nothing, because the award is made
                // inside Mul3Ok.
                if (dlg && dlg->Showing) dlg->Mul3Ok();
            },
            [self] {
                DlgGameWin* dlg = self.Get();
                if (dlg && dlg->Showing) dlg->Mul3Fail();
            });
    }
}

void DlgGameWin::Mul3Ok()
{
    // Comes on top of the amount paid in OnShown: with a win worth 5, this adds 15, for 20 in all.
    // Saving comes first because FlyCoin reads the new total.
    StorageZorbel::AddCoin(ActorData::CoinAddWinNum * 3);
    FlyCoin(ActorData::CoinAddWinNum * 3, true);
}

void DlgGameWin::RemapReferences(const engine::CloneMap& map)
{
    // The copy constructor copies the handles as they are, so a new handle field needs its own
    // line here to point into the cloned layout.
    UIDialog::RemapReferences(map);
    map.Remap(flyCoin);
    map.Remap(coin);
    for (auto& slot : keyList) map.Remap(slot);
    map.Remap(btnBalls);
    map.Remap(btnSet);
    map.Remap(btn3x);
    map.Remap(deltaCoin);
    map.Remap(keyCurr);
    map.Remap(keyTmp);
    map.Remap(levelText);
}

}  // namespace Zorbel
