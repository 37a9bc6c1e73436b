#pragma once
// "Leave the game?": the back key on the play screen asks first, so a stray
// Escape does not throw the run away. Leave asks the host to close the app;
// stay, a touch outside or the back key again closes the question.
#include "app/event_trigger_listener.h"
#include "app/ui_dialog.h"

namespace engine {
class Button;
}

namespace Zorbel {

class DlgLeaveGame : public UIDialog, public IOnClickListener {
public:
    // Editor data.
    engine::Handle<engine::Button> btnLeave;
    engine::Handle<engine::Button> btnStay;

    static void ShowDlg();
    static bool IsShow();
    static DlgLeaveGame* Current() { return _dlg.Get(); }

    void OnCreate(IDialogMgr* dlgMgr) override;
    void OnClick(engine::GameObject* go) override;

    DlgLeaveGame() = default;
    DlgLeaveGame(const DlgLeaveGame& other) = default;
    std::unique_ptr<engine::Component> CloneComponent() const override { return CloneAs(*this); }
    void RemapReferences(const engine::CloneMap& map) override;

private:
    static inline engine::Handle<DlgLeaveGame> _dlg;
};

}  // namespace Zorbel
