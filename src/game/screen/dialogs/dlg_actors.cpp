/*
 * Runs the skin shop from one dialog object, which is created on the first show and used again
 * afterwards. Each show reloads the owned skins from the saved progress, then redraws the cells,
 * the balance and the unlock button from that list and the selection. A tap on a cell comes back
 * to the dialog, which moves the selection and plays the preview. Buying saves at once, but the
 * selected skin is put on the ball only when the dialog closes.
 */
#include "game/screen/dialogs/dlg_actors.h"

#include <algorithm>
#include <string>

#include "app/extend_kelvo.h"
#include "app/toast.h"
#include "app/touch_registration.h"
#include "app/ui_text_view.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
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
#include "game/screen/zorbel_table.h"

namespace Zorbel {

namespace {

// A missing component gives null, so the click handlers rule out a null clicked object first;
// otherwise it would match a button that is not set.
engine::GameObject* ObjectOf(const engine::Component* c) { return c ? c->gameObject() : nullptr; }

// The ball of the game screen takes the skin in use.
void ApplySkinToBall()
{
    ZorbelActivity* game = ZorbelActivity::Instance.Get();
    if (PlayerController* ball = game ? game->role.Get() : nullptr) ball->SetActor();
}

}  // namespace

// ---- DlgActorItem ---------------------------------------------------------------

void DlgActorItem::OnCreate(DlgActors* dlg, int index)
{
    _dlg = dlg;
    _index = index;
    engine::GameObject* bg = ObjectOf(selectBG.Get());
    if (engine::Button* button = bg ? bg->GetComponent<engine::Button>() : nullptr)
        GameAppTouch::SetScrollButtonClick(button, this);
}

void DlgActorItem::OnShown()
{
    const DlgActors* dlg = _dlg.Get();
    if (engine::Image* border = selectBord.Get()) {
        border->SetColor({1, 1, 1, 1});
        // The border follows the dialog's selection, so the dialog calls this on every cell when
        // the selection moves, to clear the old border as well.
        border->gameObject()->SetActive(dlg && _index == dlg->selected);
    }
    if (UITextView* price = coin.Get()) price->gameObject()->SetActive(IsLocked);
}

void DlgActorItem::OnSelect()
{
    if (DlgActors* dlg = _dlg.Get()) dlg->OnItemSelect(_index);
}

void DlgActorItem::OnClick(engine::GameObject* go)
{
    if (go && go == ObjectOf(selectBG.Get())) OnSelect();
}

void DlgActorItem::RemapReferences(const engine::CloneMap& map)
{
    map.Remap(selectBG);
    map.Remap(selectBord);
    map.Remap(actor);
    map.Remap(coin);
    map.Remap(_dlg);
}

// ---- DlgActors ------------------------------------------------------------------

void DlgActors::ShowDlg(DlgGameWin* winDlg)
{
    if (!_dlg) {
        ResZorbel* res = ResZorbel::Instance.Get();
        if (!res) {
            engine::Log::Error("DlgActors: no game resources");
            return;
        }
        _dlg = CreateFromLayout<DlgActors>(res->layActors, "layActors");
        if (!_dlg) return;
    }
    // Set on every show, since Dismiss uses it to choose whose coins to refresh; null from the HUD
    // replaces the win dialog of an earlier visit.
    _dlg->_winDlg = winDlg;
    _dlg->Show(GameScreenOwner());
}

bool DlgActors::IsShow() { return _dlg && _dlg->Showing; }

void DlgActors::OnCreate(IDialogMgr* dlgMgr)
{
    UIDialog::OnCreate(dlgMgr);
    CanceledOnTouchOutside = true;
    selected = StorageZorbel::GetActorIndex();
    _wornAtClose = selected;
    GameAppTouch::SetCommTouch(btnUnlock.Get(), this);
    GameAppTouch::SetCommTouch(btnClose.Get(), this);
    for (size_t i = 0; i < items.size(); ++i)
        if (DlgActorItem* cell = items[i].Get()) cell->OnCreate(this, static_cast<int>(i));
}

void DlgActors::OnShown()
{
    // The selection is kept from one visit to the next, unless the worn skin
    // changed in between (a lucky win): then the dialog opens on the worn one.
    if (const int worn = StorageZorbel::GetActorIndex(); worn != _wornAtClose) selected = worn;
    // The locks must be worked out before the cells are drawn, because each cell shows its price
    // tag from IsLocked.
    InitUnLockItems();
    for (auto& cell : items)
        if (cell) cell->OnShown();
    if (UITextView* balance = coin.Get()) balance->SetText(std::to_string(StorageZorbel::GetCoin()));
    BtnBuyUpdate(IsCellLocked(selected));
    if (tmpActor) tmpActor->SetActive(false);
}

// Copies the saved list into plain numbers and locks each cell whose index is not among them. With
// 0 and 3 owned, cells 0 and 3 are open and the others locked. Entries that are not integers are
// skipped, and a value that is not an array leaves every cell locked.
void DlgActors::InitUnLockItems()
{
    unLockList.clear();
    const JsonValue& owned = ActorData::UnLockList;
    if (owned.is_array())
        for (const JsonValue& v : owned)
            if (v.is_number_integer()) unLockList.push_back(v.get<int>());
    for (size_t i = 0; i < items.size(); ++i)
        if (DlgActorItem* cell = items[i].Get())
            cell->IsLocked = std::find(unLockList.begin(), unLockList.end(), static_cast<int>(i)) == unLockList.end();
}

bool DlgActors::IsCellLocked(int index) const
{
    // An index outside the grid, or a cell that is not set, counts as locked, so Dismiss can never
    // put such a skin on the ball.
    if (index < 0 || index >= static_cast<int>(items.size())) return true;
    const DlgActorItem* cell = items[static_cast<size_t>(index)].Get();
    return !cell || cell->IsLocked;
}

void DlgActors::OnItemSelect(int index)
{
    ResZorbel* res = ResZorbel::Instance.Get();
    if (res) PlayClip(res->sActorChg);
    selected = index;
    for (auto& cell : items)
        if (cell) cell->OnShown();
    BtnBuyUpdate(IsCellLocked(selected));

    engine::GameObject* holder = tmpActor.Get();
    if (!holder) return;
    engine::GameObject* model = BuildActorPreview(holder, selected);
    if (!model) return;
    engine::TweenHandle seq = SpinPreview(holder, model, 1.0f);
    // The preview lasts 1.3 s in all: one second of turning and 0.3 s of rest before the holder is
    // hidden.
    seq.AppendInterval(0.3f);
    // The callback runs later, so it keeps a handle and looks the holder up again instead of
    // trusting a raw pointer.
    const engine::Handle<engine::GameObject> holderRef(holder);
    seq.AppendCallback([holderRef] {
        if (engine::GameObject* h = holderRef.Get()) h->SetActive(false);
    });
}

// The flag means "can be bought", so callers pass whether the selected cell is locked. The grey
// look and the blocked input are set together, which keeps an owned skin from being bought twice:
// UnlockItem itself does not test for that.
void DlgActors::BtnBuyUpdate(bool can)
{
    engine::Button* button = btnUnlock.Get();
    if (!button) return;
    const ResZorbel* res = ResZorbel::Instance.Get();
    const engine::UIMaterial look
        = can ? engine::UIMaterial::Default : (res ? res->mGrayMaterial : engine::UIMaterial::Grey);
    engine::GameObject* go = button->gameObject();
    engine::Image* image = go->GetComponent<engine::Image>();
    if (image) {
        image->SetMaterial(look);
        image->SetRaycastTarget(can);
    }
    if (go->ChildCount() > 0)
        if (engine::Image* icon = go->GetChild(0)->GetComponent<engine::Image>()) icon->SetMaterial(look);
    button->SetInteractable(can);
    button->SetEnabled(can);
}

void DlgActors::OnClick(engine::GameObject* go)
{
    if (!go) return;
    if (go == ObjectOf(btnUnlock.Get())) {
        // A balance equal to the price is enough to buy.
        if (StorageZorbel::GetCoin() < ActorData::ActorCoin) {
            ToastUtil::show("Coin less, Need 100 coins!");
            return;
        }
        UnlockItem();
    } else if (go == ObjectOf(btnClose.Get())) {
        Dismiss();
    }
}

void DlgActors::UnlockItem()
{
    if (selected < 0 || selected >= static_cast<int>(items.size())) return;
    // The skin is saved before the coins are taken: a game killed between the
    // two writes leaves the player the skin, never the bill without the skin.
    ActorData::UnLockActor(selected);
    StorageZorbel::AddCoin(-ActorData::ActorCoin);
    if (ResZorbel* res = ResZorbel::Instance.Get()) PlayClip(res->sActorUnlock);
    // Reloads the owned list and the balance, so the price tag, the unlock button and the coin
    // label follow the purchase.
    OnShown();
    ToastUtil::show("Buy success");
}

void DlgActors::Dismiss()
{
    UIDialog::Dismiss();
    DlgGameWin* win = _winDlg.Get();
    // A win dialog that exists but is not showing is passed over, and the HUD is refreshed
    // instead.
    if (win && win->Showing)
        win->CoinUpdate();
    else if (ZorbelTable* table = ZorbelActivity::Table())
        table->CoinUpdate();
    // A locked selection was only looked at, so the ball keeps the skin it has.
    if (!IsCellLocked(selected)) {
        ActorData::SetActorIndex(selected);
        ApplySkinToBall();
    }
    // Read after the new skin is saved, so the next OnShown sees a difference only if something
    // else changed it. Closed on skin 2 and given skin 5 by a win, the dialog opens on 5.
    _wornAtClose = StorageZorbel::GetActorIndex();
}

// Points the copied handles at the clone's own parts. The win dialog is not among them, as it is
// no part of the layout and ShowDlg sets it.
void DlgActors::RemapReferences(const engine::CloneMap& map)
{
    map.Remap(tmpActor);
    for (auto& cell : items) map.Remap(cell);
    map.Remap(btnUnlock);
    map.Remap(btnClose);
    map.Remap(coin);
}

}  // namespace Zorbel
