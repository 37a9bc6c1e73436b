#pragma once
// The revive offer after a death that gained enough points: a rewarded advert
// continues the run. A countdown reads 6 when the dialog opens and drops by
// one every second; the skip button pops in at 2 s, the label stops at 0
// (6 s), and at 8 s the offer lapses by itself into the game over, unless the
// revive button was pressed, after which only the advert's answer decides.
// Skip, back and a failed advert all end the game.
#include "app/event_trigger_listener.h"
#include "app/ui_dialog.h"

namespace engine {
class Text;
}

namespace Zorbel {

class DlgGameRevive : public UIDialog, public IOnClickListener {
public:
    static constexpr int kCountdownStart = 6;

    // Editor data.
    engine::Handle<engine::Text> timerLabel;
    engine::Handle<engine::Image> ringFill;  // drains with the countdown
    engine::Handle<engine::GameObject> btnPass;
    engine::Handle<engine::GameObject> btnRevive;
    int _time = kCountdownStart;
    bool _isAutoHide = true;

    static void ShowDlg();
    static bool IsShow();
    static DlgGameRevive* Current() { return _dlg.Get(); }

    void OnCreate(IDialogMgr* dlgMgr) override;
    void OnShown() override;
    void Dismiss() override;
    bool OnBackPressed() override;
    void OnClick(engine::GameObject* go) override;

    void OnBtnRevive();
    void OnReviveOk();
    void OnBtnSkip();
    // One second of the countdown.
    void timeChange();

    DlgGameRevive() = default;
    DlgGameRevive(const DlgGameRevive& other) = default;
    std::unique_ptr<engine::Component> CloneComponent() const override { return CloneAs(*this); }
    void RemapReferences(const engine::CloneMap& map) override;

private:
    static inline engine::Handle<DlgGameRevive> _dlg;
};

}  // namespace Zorbel
