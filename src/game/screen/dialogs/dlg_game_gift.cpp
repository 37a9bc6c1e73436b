/*
 * Runs the chest round in which keys are turned into coins. A tap on a lid spends a key, draws the
 * reward and saves both at once; the folding lid, the flying coins and the counting balance only
 * show what is already stored. The chest that takes the last key brings up the advert offer in the
 * first round and closes the dialog in the second. A watched advert adds keys and runs the show
 * step again, which closes all the chests. Delayed steps hold handles, because the dialog may be
 * gone when they run.
 */
#include "game/screen/dialogs/dlg_game_gift.h"

#include <string>

#include "app/actions.h"
#include "app/comm_util.h"
#include "app/extend_kelvo.h"
#include "app/touch_registration.h"
#include "app/ui_text_view.h"
#include "bridge/mirelo_bridge.h"
#include "engine/core/random.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/progress/storage_zorbel.h"
#include "game/resources/res_zorbel.h"
#include "game/screen/dialogs/dlg_common.h"
#include "game/screen/dialogs/dlg_game_win.h"

namespace Zorbel {

namespace {

engine::GameObject* ObjectOf(const engine::Component* c) { return c ? c->gameObject() : nullptr; }

// The chest's closed lid (child 0) and reward label (child 1).
engine::GameObject* ChildOf(engine::GameObject* chest, int index)
{
    // Gives null for a missing chest or too few children, so callers can chain lookups and test
    // once; the index must not be negative.
    return chest && chest->ChildCount() > index ? chest->GetChild(index) : nullptr;
}

}  // namespace

void DlgGameGift::ShowDlg(DlgGameWin* winDlg)
{
    if (!_dlg) {
        ResZorbel* res = ResZorbel::Instance.Get();
        if (!res) {
            engine::Log::Error("DlgGameGift: no game resources");
            return;
        }
        _dlg = CreateFromLayout<DlgGameGift>(res->layDlgGameGift, "layDlgGameGift");
        if (!_dlg) return;
    }
    _dlg->_winDlg = winDlg;
    // Cleared here and not in OnShown, which also starts the second round and must not bring the
    // advert offer back.
    _dlg->IsReward = false;
    _dlg->Show(GameScreenOwner());
}

bool DlgGameGift::IsShow() { return _dlg && _dlg->Showing; }

void DlgGameGift::OnCreate(IDialogMgr* dlgMgr)
{
    UIDialog::OnCreate(dlgMgr);
    inputDelay = kOpensDuringPlayInputDelay;  // opens by itself, under a tapping thumb
    showAnim = false;
    CanceledOnTouchOutside = false;
    for (auto& chest : items)
        if (engine::GameObject* lid = ChildOf(chest.Get(), 0)) GameAppTouch::SetCommTouch(lid, this);
}

void DlgGameGift::OnShown()
{
    if (bomTip) bomTip->SetActive(true);
    if (bomReward) bomReward->SetActive(false);
    // Removes coins still in flight from the round before.
    if (flyCoin) ExtendKelvo::ClearChildren(flyCoin.Get(), true);
    for (auto& chest : items) {
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* part = ChildOf(chest.Get(), i);
            if (!part) continue;
            part->SetActive(i == 0);
            // An opened lid was left at x scale 0, so it needs its full size back to be seen and
            // tapped.
            part->transform()->SetLocalScale({1, 1, 1});
        }
    }
    _opened.assign(items.size(), false);
    KeysUpdate();
    if (UITextView* balance = coin.Get()) balance->SetText(std::to_string(StorageZorbel::GetCoin()));
    GameAppTouch::SetCommTouch(btnReward.Get(), this);
    GameAppTouch::SetCommTouch(btnSkip.Get(), this);
}

void DlgGameGift::KeysUpdate()
{
    _keyCurr = StorageZorbel::GetKeys();
    ShowKeyIndicators(keyListTop, _keyCurr);
    ShowKeyIndicators(keyListBottom, _keyCurr);
}

// The limits are cumulative. For r from 0 to 99, the rewards 1, 3, 5, 7, 9 and 11 have chances of
// 50, 30, 10, 5, 4 and 1 in 100, about 2.7 coins on average. A draw of 79 gives 3 and 80 gives 5.
int DlgGameGift::RewardForDraw(int r)
{
    if (r < 50) return 1;
    if (r < 80) return 3;
    if (r < 90) return 5;
    if (r < 95) return 7;
    if (r < 99) return 9;
    return 11;
}

int DlgGameGift::GetRewardNum() { return RewardForDraw(engine::Random::Range(0, 100)); }

void DlgGameGift::OnItemClick(int index)
{
    // This and the tests below come before anything is spent, so a refused tap costs no key.
    if (StorageZorbel::GetKeys() <= 0) return;
    if (index < 0 || index >= static_cast<int>(items.size())) return;
    engine::GameObject* chest = items[static_cast<size_t>(index)].Get();
    engine::GameObject* lid = ChildOf(chest, 0);
    engine::GameObject* reward = ChildOf(chest, 1);
    if (!lid || !reward) return;
    // A second tap while the lid folds away would open the same chest again.
    if (_opened.size() != items.size()) _opened.assign(items.size(), false);
    if (_opened[static_cast<size_t>(index)]) return;
    _opened[static_cast<size_t>(index)] = true;

    // The key is spent before the coins are given: a kill between the two
    // writes must never leave a chest to open for free.
    StorageZorbel::AddKeys(-1);
    const int delta = GetRewardNum();
    StorageZorbel::AddCoin(delta);
    KeysUpdate();
    // The chest that spends the last key decides what follows, once: the
    // advert offer on the first round of this visit, closing on the second.
    const bool last = _keyCurr <= 0;
    // Read before the flag is set on the next line: the last key of the first round gives false,
    // that of the second gives true. Deciding at the tap, not after the animation, means that of
    // several chests opened quickly only one counts as the last.
    const bool closeAfter = last && IsReward;
    if (last) IsReward = true;

    engine::RectTransform* lidRect = engine::RectTransform::Of(lid);
    engine::RectTransform* rewardRect = engine::RectTransform::Of(reward);
    const engine::Handle<DlgGameGift> self(this);
    const engine::Handle<engine::GameObject> chestRef(chest);
    const engine::Handle<engine::GameObject> lidRef(lid);
    const engine::Handle<engine::GameObject> rewardRef(reward);
    engine::TweenHandle seq = Actions::sequence(this);
    // The closed chest folds away sideways; at x scale 0 it can no longer be hit.
    seq.Append(Actions::scaleTo(lidRect, 0, 1, 0.15f));
    // Runs between the two folds: the label starts at x scale 0, so the next tween unfolds it
    // where the lid closed.
    seq.AppendCallback([lidRef, rewardRef, delta] {
        engine::GameObject* l = lidRef.Get();
        engine::GameObject* r = rewardRef.Get();
        if (!l || !r) return;
        l->SetActive(true);
        r->SetActive(true);
        ExtendKelvo::SetScaleX(engine::RectTransform::Of(r), 0);
        if (UITextView* label = r->GetComponent<UITextView>()) label->SetText("+" + std::to_string(delta));
    });
    seq.Append(Actions::scaleTo(rewardRect, 1, 1, 0.15f));
    // The coins leave once the label is open, 0.3 s after the tap.
    seq.AppendCallback([self, chestRef, delta, last, closeAfter] {
        if (DlgGameGift* dlg = self.Get()) dlg->FlyCoin(chestRef.Get(), delta, last, closeAfter);
    });
}

void DlgGameGift::FlyCoin(engine::GameObject* item, int delta, bool last, bool closeAfter)
{
    // The stored balance already holds this reward, so the old value is found by subtraction: 25
    // stored after a reward of 5 counts up from 20.
    const int total = StorageZorbel::GetCoin();
    const int pre = total - delta;
    engine::GameObject* reward = ChildOf(item, 1);
    engine::GameObject* icon = ChildOf(reward, 0);
    UITextView* balance = coin.Get();
    // Coins fly to the background of the balance when it has one, otherwise to the label itself.
    const engine::GameObject* target = balance && balance->bg ? balance->bg->gameObject() : ObjectOf(balance);
    if (icon && flyCoin) {
        for (int i = 0; i < delta; ++i) {
            engine::GameObject* copy = MakeFlyCopy(icon, flyCoin.Get(), false);
            // Copies leave from the chest, not from the label's icon.
            PlaceAtCanvasPoint(copy, CanvasPointOf(item) + engine::Vector2{kFlyStartNudge.x, -kFlyStartNudge.y});
            // One copy flies for each coin, 0.1 s apart: with 3 coins they land 0.8, 0.9 and 1.0 s
            // from now.
            FlyToAndVanish(copy, static_cast<float>(i) * 0.1f, target, 0.8f);
        }
    }

    const engine::Handle<DlgGameGift> self(this);
    if (last) {
        // The wait grows with the number of coins. For 3 coins the offer appears after 0.8 s,
        // while the last coin is still on its way, and closing comes after 1.5 s, half a second
        // after it lands.
        AppDelay(static_cast<float>(delta) * 0.1f + (closeAfter ? 1.2f : 0.5f), [self, closeAfter] {
            DlgGameGift* dlg = self.Get();
            if (!dlg) return;
            if (closeAfter) {
                dlg->Dismiss();
                return;
            }
            if (dlg->bomTip) dlg->bomTip->SetActive(false);
            if (dlg->bomReward) dlg->bomReward->SetActive(true);
        });
    }
    // The count starts just before the first coin lands at 0.8 s.
    AppDelay(0.75f, [self, pre, total] {
        DlgGameGift* dlg = self.Get();
        UITextView* c = dlg ? dlg->coin.Get() : nullptr;
        if (c) CommUtil::PlayAnimScore(c->label.Get(), pre, total, total - pre <= 3 ? 0.5f : 0.2f);
    });
}

void DlgGameGift::OnClick(engine::GameObject* go)
{
    if (!go) return;
    if (go == ObjectOf(btnReward.Get())) {
        const engine::Handle<DlgGameGift> self(this);
        // The advert's answer comes back later, so both callbacks check that the dialog still
        // exists and is showing; otherwise the answer is ignored.
        Mirelo::MireloBridge::Plat()->AdRewardShow(
            "Gift", "AddKey",
            [self] {
                DlgGameGift* dlg = self.Get();
                if (dlg && dlg->Showing) dlg->OnRewardOk();
            },
            [self] {
                DlgGameGift* dlg = self.Get();
                if (dlg && dlg->Showing) dlg->OnRewardFail();
            });
        return;
    }
    if (go == ObjectOf(btnSkip.Get())) {
        Dismiss();
        return;
    }
    for (auto& chest : items) {
        engine::GameObject* c = chest.Get();
        if (c && go == ChildOf(c, 0)) {
            // The chest's place under its parent is used as its index in items, so the list must
            // be in the same order as the hierarchy, with no other object ahead of the chests.
            OnItemClick(c->SiblingIndex());
            return;
        }
    }
}

void DlgGameGift::OnRewardOk()
{
    // The keys are added first because OnShown reads them for the indicators. IsReward stays set,
    // so using up these three closes the dialog.
    StorageZorbel::AddKeys(3);
    OnShown();
}

void DlgGameGift::Dismiss()
{
    UIDialog::Dismiss();
    // The win dialog shows its own balance, which the chests have changed.
    if (DlgGameWin* win = _winDlg.Get()) win->CoinUpdate();
}

// The win dialog and the opened marks are left out, since ShowDlg and OnShown set them for each
// visit.
void DlgGameGift::RemapReferences(const engine::CloneMap& map)
{
    for (auto& chest : items) map.Remap(chest);
    map.Remap(flyCoin);
    map.Remap(coin);
    for (auto& k : keyListTop) map.Remap(k);
    for (auto& k : keyListBottom) map.Remap(k);
    map.Remap(btnSkip);
    map.Remap(btnReward);
    map.Remap(bomTip);
    map.Remap(bomReward);
}

}  // namespace Zorbel
