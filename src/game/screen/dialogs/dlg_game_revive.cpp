/*
 * Runs a one-second ticker on the countdown label and turns its ticks, a button press or an
 * advert's answer into either a revive or a skip. ShowDlg resets _time before Show, since OnShown
 * takes both the first number and the ring's duration from it. OnShown then starts the ticker, and
 * timeChange does the counting. Every way out goes through the activity: OnReviveOk continues the
 * run, OnReviveSkip gives it up.
 */
#include "game/screen/dialogs/dlg_game_revive.h"

#include <string>

#include "app/actions.h"
#include "app/extend_kelvo.h"
#include "app/touch_registration.h"
#include "bridge/mirelo_bridge.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/resources/res_zorbel.h"
#include "game/screen/dialogs/dlg_common.h"
#include "game/screen/zorbel_activity.h"

namespace Zorbel {

void DlgGameRevive::ShowDlg()
{
    if (!_dlg) {
        ResZorbel* res = ResZorbel::Instance.Get();
        if (!res) {
            engine::Log::Error("DlgGameRevive: no game resources");
            return;
        }
        _dlg = CreateFromLayout<DlgGameRevive>(res->layDlgGameRevive, "layDlgGameRevive");
        if (!_dlg) return;
    }
    _dlg->_time = kCountdownStart;
    // A ticker left from an earlier showing would count alongside the new one and make the numbers
    // drop too fast.
    if (engine::Text* label = _dlg->timerLabel.Get()) ExtendKelvo::ClearActions(label, false);
    _dlg->Show(GameScreenOwner());
}

bool DlgGameRevive::IsShow() { return _dlg && _dlg->Showing; }

void DlgGameRevive::OnCreate(IDialogMgr* dlgMgr)
{
    UIDialog::OnCreate(dlgMgr);
    inputDelay = kOpensDuringPlayInputDelay;  // opens by itself, under a tapping thumb
    showAnim = false;
    // A stray touch beside the buttons must not throw the offer away.
    CanceledOnTouchOutside = false;
    GameAppTouch::SetCommTouch(btnPass.Get(), this);
    GameAppTouch::SetCommTouch(btnRevive.Get(), this);
}

void DlgGameRevive::OnShown()
{
    _isAutoHide = true;
    engine::Text* label = timerLabel.Get();
    if (label) label->SetText(std::to_string(_time));
    if (btnPass) btnPass->SetActive(false);
    if (engine::GameObject* revive = btnRevive.Get()) {
        revive->SetActive(true);
        engine::RectTransform* rect = engine::RectTransform::Of(revive);
        ExtendKelvo::ClearActions(rect, false);
        // Starts at scale zero, so the button is invisible for the first 0.2 s and then grows in.
        // Earlier actions are cleared first so that they cannot fight over the scale.
        ExtendKelvo::SetScale(rect, 0);
        Actions::sequence(rect).AppendInterval(0.2f).Append(Actions::scaleTo(rect, 1, 0.25f));
    }
    if (engine::Image* fill = ringFill.Get()) {
        // Full at the first number, empty when the offer runs out.
        const engine::Handle<engine::Image> ring(fill);
        fill->SetFillAmount(1);
        engine::TweenManager::Instance().Kill(ring->InstanceId());
        engine::TweenManager::Instance()
            .To(
                ring, [ring] { return ring->fillAmount(); }, [ring](float v) { ring->SetFillAmount(v); }, 0.0f,
                static_cast<float>(_time + 1))
            .SetEase(engine::Ease::Linear)
            .SetId(ring->InstanceId());
    }
    // The ticker is attached to the label, so a layout without one gets no countdown, no skip
    // button and no automatic lapse.
    if (!label) return;
    const engine::Handle<DlgGameRevive> self(this);
    Actions::sequence(label)
        .AppendInterval(1.0f)
        .AppendCallback([self] {
            if (DlgGameRevive* dlg = self.Get()) dlg->timeChange();
        })
        .SetLoops(-1);
}

void DlgGameRevive::timeChange()
{
    const int t = _time;
    // Starting at 6, ticks one to six show 5 down to 0, the seventh takes _time to -1 with the
    // label unchanged, and the eighth arrives here with t = -1.
    if (t < 0) {
        if (_isAutoHide) {
            OnBtnSkip();
            return;
        }
        // The advert was requested, so the ticker runs on without effect and leaves the decision
        // to the callbacks.
        --_time;
        return;
    }
    --_time;
    // Tests the value before the decrement: t is 5 on the second tick, when the label changes to
    // 4.
    if (t == 5)
        if (engine::GameObject* pass = btnPass.Get()) {
            pass->SetActive(true);
            engine::RectTransform* rect = engine::RectTransform::Of(pass);
            ExtendKelvo::SetScale(rect, 0);
            Actions::scaleTo(rect, 1, 0.15f);
        }
    if (_time >= 0)
        if (engine::Text* label = timerLabel.Get()) label->SetText(std::to_string(_time));
}

void DlgGameRevive::OnClick(engine::GameObject* go)
{
    if (!go) return;
    if (go == btnPass.Get()) {
        OnBtnSkip();
    } else if (go == btnRevive.Get()) {
        // Hidden at once so that a second tap cannot request another advert; OnShown brings it
        // back.
        go->SetActive(false);
        OnBtnRevive();
    }
}

void DlgGameRevive::OnBtnRevive()
{
    // Must be cleared before the advert is requested, or the countdown could end the game while it
    // plays.
    _isAutoHide = false;
    const engine::Handle<DlgGameRevive> self(this);
    Mirelo::MireloBridge::Plat()->AdRewardShow(
        "Revive", "Revive",
        [self] {
            // The answer may come after the dialog was destroyed or closed, in which case it is
            // dropped.
            DlgGameRevive* dlg = self.Get();
            if (dlg && dlg->Showing) dlg->OnReviveOk();
        },
        [self] {
            DlgGameRevive* dlg = self.Get();
            if (dlg && dlg->Showing) dlg->OnBtnSkip();
        });
}

void DlgGameRevive::OnReviveOk()
{
    Dismiss();
    if (ZorbelActivity* game = ZorbelActivity::Instance.Get()) game->OnReviveOk(0.3f);
}

void DlgGameRevive::OnBtnSkip()
{
    if (ZorbelActivity* game = ZorbelActivity::Instance.Get()) game->OnReviveSkip();
    Dismiss();
}

void DlgGameRevive::Dismiss()
{
    // The ticker loops forever, so closing has to stop it, or timeChange would go on and could
    // skip after the dialog has gone.
    if (engine::Text* label = timerLabel.Get()) ExtendKelvo::ClearActions(label, false);
    UIDialog::Dismiss();
}

bool DlgGameRevive::OnBackPressed()
{
    if (ZorbelActivity* game = ZorbelActivity::Instance.Get()) game->OnReviveSkip();
    UIDialog::OnBackPressed();
    return true;
}

void DlgGameRevive::RemapReferences(const engine::CloneMap& map)
{
    map.Remap(timerLabel);
    map.Remap(ringFill);
    map.Remap(btnPass);
    map.Remap(btnRevive);
}

}  // namespace Zorbel
