/*
 * Asks whether to quit and routes the answer. The dialog is built from its layout on the first
 * ShowDlg and reused while its handle still resolves. OnCreate registers both buttons with this
 * object as the listener, so their clicks arrive in OnClick.
 */
#include "game/screen/dialogs/dlg_leave_game.h"

#include "app/game_app.h"
#include "app/touch_registration.h"
#include "engine/ui/button.h"
#include "game/resources/res_zorbel.h"
#include "game/screen/dialogs/dlg_common.h"

namespace Zorbel {

void DlgLeaveGame::ShowDlg()
{
    if (!_dlg) {
        ResZorbel* res = ResZorbel::Instance.Get();
        if (!res) {
            engine::Log::Error("DlgLeaveGame: no game resources");
            return;
        }
        _dlg = CreateFromLayout<DlgLeaveGame>(res->layDlgLeave, "layDlgLeave");
        if (!_dlg) return;
    }
    _dlg->Show(GameScreenOwner());
}

bool DlgLeaveGame::IsShow() { return _dlg && _dlg->Showing; }

void DlgLeaveGame::OnCreate(IDialogMgr* dlgMgr)
{
    UIDialog::OnCreate(dlgMgr);
    CanceledOnTouchOutside = true;
    GameAppTouch::SetCommTouch(btnLeave.Get(), this);
    GameAppTouch::SetCommTouch(btnStay.Get(), this);
}

void DlgLeaveGame::OnClick(engine::GameObject* go)
{
    if (!go) return;
    const engine::Button* leave = btnLeave.Get();
    const engine::Button* stay = btnStay.Get();
    if (leave && go == leave->gameObject()) {
        // The question is closed before the exit is asked for, so it is not left on screen should
        // the app go on running.
        Dismiss();
        if (GameApp::Instance) GameApp::Instance->ExitGame();
        return;
    }
    if (stay && go == stay->gameObject()) OnBackPressed();
}

void DlgLeaveGame::RemapReferences(const engine::CloneMap& map)
{
    map.Remap(btnLeave);
    map.Remap(btnStay);
}

}  // namespace Zorbel
