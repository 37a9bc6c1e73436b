/*
 * Builds the dialog from its layout on the first call and keeps that one instance for later runs.
 * ShowDlg stores the gained points before Show, because OnShown reads them to decide whether the
 * consolation is paid. Dismiss closes the dialog first and then asks the activity, if there is
 * one, to play again.
 */
#include "game/screen/dialogs/dlg_game_over.h"

#include <string>

#include "app/comm_util.h"
#include "engine/ui/text.h"
#include "game/progress/actor_data.h"
#include "game/progress/storage_zorbel.h"
#include "game/resources/res_zorbel.h"
#include "game/screen/dialogs/dlg_common.h"
#include "game/screen/zorbel_activity.h"

namespace Zorbel {

void DlgGameOver::ShowDlg(int gainedScore)
{
    if (!_dlg) {
        ResZorbel* res = ResZorbel::Instance.Get();
        if (!res) {
            engine::Log::Error("DlgGameOver: no game resources");
            return;
        }
        _dlg = CreateFromLayout<DlgGameOver>(res->layDlgGameOver, "layDlgGameOver");
        if (!_dlg) return;
    }
    _dlg->deltaScore = gainedScore;
    _dlg->Show(GameScreenOwner());
}

bool DlgGameOver::IsShow() { return _dlg && _dlg->Showing; }

void DlgGameOver::OnCreate(IDialogMgr* dlgMgr)
{
    UIDialog::OnCreate(dlgMgr);
    inputDelay = kOpensDuringPlayInputDelay;  // opens by itself, under a tapping thumb
    showAnim = false;
    CanceledOnTouchOutside = true;
}

void DlgGameOver::OnShown()
{
    if (engine::Text* result = resultScoreText.Get()) {
        result->SetText("0");
        CommUtil::PlayAnimScore(result, 0, ZorbelActivity::Score(), 1.0f);
    }
    if (engine::Text* best = bestScoreText.Get()) best->SetText(std::to_string(ZorbelActivity::BestScore()));
    // The instance is reused, so a notice left from an earlier showing is hidden before this run
    // is judged.
    if (coinTip) coinTip->SetActive(false);
    // The payment depends on the points alone: a layout with no notice still pays.
    if (deltaScore >= ActorData::CoinAddFailFloor) {
        if (coinTip) coinTip->SetActive(true);
        StorageZorbel::AddCoin(ActorData::CoinAddFailNum);
    }
}

void DlgGameOver::Dismiss()
{
    UIDialog::Dismiss();
    if (ZorbelActivity* game = ZorbelActivity::Instance.Get()) game->PlayGame(true);
}

void DlgGameOver::RemapReferences(const engine::CloneMap& map)
{
    map.Remap(resultScoreText);
    map.Remap(bestScoreText);
    map.Remap(coinTip);
}

}  // namespace Zorbel
