#pragma once
// The gift chest: opened by the win dialog when three keys are held. Each tap
// on a closed chest spends a key and reveals a random coin reward that flies
// into the balance. After the last key an advert offer for three more keys
// replaces the bottom notice, once per showing; when those three are spent
// too the dialog closes by itself. Skip (or back) closes it at any time and
// keeps the keys not spent; the win dialog beneath then refreshes.
#include <vector>

#include "app/event_trigger_listener.h"
#include "app/ui_dialog.h"

namespace engine {
class Button;
}
class UITextView;

namespace Zorbel {

class DlgGameWin;

class DlgGameGift : public UIDialog, public IOnClickListener {
public:
    // Editor data. Each chest has child 0, the closed chest (a button), and
    // child 1, the reward label, whose child 0 is a coin icon; the chests are
    // the only children of their parent, in list order.
    std::vector<engine::Handle<engine::GameObject>> items;
    engine::Handle<engine::GameObject> flyCoin;
    engine::Handle<UITextView> coin;  // balance; its background is where coins land
    std::vector<engine::Handle<engine::GameObject>> keyListTop;  // child 0 of each is the filled key
    std::vector<engine::Handle<engine::GameObject>> keyListBottom;
    engine::Handle<engine::Button> btnSkip;
    engine::Handle<engine::Button> btnReward;
    engine::Handle<engine::GameObject> bomTip;  // shown while keys are being spent
    engine::Handle<engine::GameObject> bomReward;  // the advert offer

    static void ShowDlg(DlgGameWin* winDlg);
    static bool IsShow();
    static DlgGameGift* Current() { return _dlg.Get(); }

    void OnCreate(IDialogMgr* dlgMgr) override;
    void OnShown() override;
    void Dismiss() override;
    void OnClick(engine::GameObject* go) override;

    void KeysUpdate();
    void OnItemClick(int index);
    // Coins of one chest: 1 (50 %), 3 (30 %), 5 (10 %), 7 (5 %), 9 (4 %), 11 (1 %).
    static int GetRewardNum();
    // The reward for a draw r of 0..99.
    static int RewardForDraw(int r);
    // `last`: this chest spent the last key; `closeAfter`: the dialog then closes
    // (the offer was made already), else the offer replaces the notice.
    void FlyCoin(engine::GameObject* item, int delta, bool last, bool closeAfter);
    void OnRewardOk();
    void OnRewardFail() { Dismiss(); }

    bool OfferMade() const { return IsReward; }

    DlgGameGift() = default;
    DlgGameGift(const DlgGameGift& other) = default;
    std::unique_ptr<engine::Component> CloneComponent() const override { return CloneAs(*this); }
    void RemapReferences(const engine::CloneMap& map) override;

private:
    static inline engine::Handle<DlgGameGift> _dlg;
    engine::Handle<DlgGameWin> _winDlg;
    bool IsReward = false;  // the "+3 KEYS" offer of this visit is made (shown or on its way)
    int _keyCurr = 1;
    std::vector<bool> _opened;  // chests opened since the chests were last closed
};

}  // namespace Zorbel
