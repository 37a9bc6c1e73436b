#pragma once
// The dialog after a won level. Showing it pays the level's coins and key
// progress at once, then plays the award: the coin icons fly into the coin
// display, the key-progress widget fills, a completed key flies into its slot
// (and with three keys held the gift chest follows), and on a lucky turn the
// lucky-skin offer opens. It offers one 3x-coins advert per win and leads to
// the skins and settings dialogs; closing it starts the next level.
//
// Timeline of a showing that completes a key, from the show:
//   0.00  +5 paid, coins start to fly (0.1 s apart), keys and percent shown
//   0.50  the key leaves the widget, shaking for 0.45 s
//   0.95  it flies to its slot (0.68 s) while growing to the slot's scale (1 s)
//   1.95  it lands; with three keys the gift chest opens 0.55 s later (2.50)
#include <vector>

#include "app/event_trigger_listener.h"
#include "app/ui_dialog.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class UITextView;

namespace Zorbel {

class DlgGameWin : public UIDialog, public IOnClickListener {
public:
    // Editor data, the layout's references.
    engine::Handle<engine::GameObject> flyCoin;  // flying coin copies go here
    engine::Handle<UITextView> coin;  // balance; its background is where coins land
    std::vector<engine::Handle<engine::Image>> keyList;  // the three key slots, in filling order
    engine::Handle<engine::Button> btnBalls;
    engine::Handle<engine::Button> btnSet;
    engine::Handle<engine::Button> btn3x;  // child 1 is a coin icon
    engine::Handle<UITextView> deltaCoin;  // "+N", also the picture copied for flying coins
    engine::Handle<UITextView> keyCurr;  // background: the progress fill; label: the percent
    engine::Handle<engine::Image> keyTmp;  // the key that flies into a slot
    engine::Handle<engine::Text> levelText;

    static void ShowDlg();
    static bool IsShow();
    // The one instance, once made (tests and the automation).
    static DlgGameWin* Current() { return _dlg.Get(); }

    void OnCreate(IDialogMgr* dlgMgr) override;
    void OnShown() override;
    void Dismiss() override;
    void OnClick(engine::GameObject* go) override;

    // Balance from the saved coins, then the key slots.
    void CoinUpdate();
    // Slot i is lit when i is below the saved key count, greyed otherwise.
    void JudgeKeys();
    // Flies a key when progress completes one or three are held; true if it started.
    bool FlyKey(int progress);
    // The key bar at progress (percent), shown.
    void ShowKeyProgress(int progress);
    // The coins (already saved) fly in and the balance counts up.
    void FlyCoin(int delta, bool isMul3);
    void Mul3Ok();
    void Mul3Fail() {}

    DlgGameWin() = default;
    DlgGameWin(const DlgGameWin& other) = default;
    std::unique_ptr<engine::Component> CloneComponent() const override { return CloneAs(*this); }
    void RemapReferences(const engine::CloneMap& map) override;

private:
    static inline engine::Handle<DlgGameWin> _dlg;
};

}  // namespace Zorbel
