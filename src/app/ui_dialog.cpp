/*
 * Runs a dialog from its first show to its removal. The first Show builds the root and runs
 * OnCreate; each successful Show then activates, raises and animates the dialog, and Dismiss hides
 * it and fades the background. `Showing` ties the steps together: the delayed hide, DimmedBelow
 * and IsOnTop all read it, so it changes before they can run. Delayed callbacks hold handles,
 * since the dialog or its root may be gone by then.
 */
#include "app/ui_dialog.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "app/actions.h"
#include "app/activity.h"
#include "app/activity_stack.h"
#include "app/event_trigger_listener.h"
#include "app/extend_kelvo.h"
#include "app/game_app.h"
#include "app/res_util.h"
#include "app/touch_registration.h"
#include "audio/res_audio.h"
#include "audio/sound_mgr.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"

// ---- Transaction --------------------------------------------------------------

void Transaction::PlayEnter(std::function<void()> onEnter)
{
    engine::Component* target = _target.Get();
    if (!target || !target->gameObject()->activeInHierarchy() || _mode != TransactionMode::DialogClassic) return;
    ExtendKelvo::SetScale(target, 0.6f);
    ExtendKelvo::ClearActions(target, true);
    engine::TweenHandle seq = Actions::sequence(target);
    seq.Append(Actions::scaleTo(target, 1.05f, 0.15f));
    seq.Append(Actions::scaleTo(target, 1.0f, 0.1f));
    if (onEnter) {
        // The box lets copies of the lambda share one callback instead of copying it and its
        // captures.
        auto box = std::make_shared<std::function<void()>>(std::move(onEnter));
        seq.AppendCallback([box] { (*box)(); });
    }
}

// ---- UIDialog -----------------------------------------------------------------

UIDialog::UIDialog(const UIDialog& other)
    : Component(other)
    , targetGrayAlpha(other.targetGrayAlpha)
    , CanceledOnTouchOutside(other.CanceledOnTouchOutside)
    , ShowGrayBG(other.ShowGrayBG)
    , autoDestroy(other.autoDestroy)
    , showAnim(other.showAnim)
    , inputDelay(other.inputDelay)
{
}

void UIDialog::Awake()
{
    // A touch on the panel itself stops at the panel and never reaches the background.
    EventTriggerListener::Get(gameObject());
}

// Show tests this flag, and nothing else sets it, so an override must call this base version or
// OnCreate runs again on the next show.
void UIDialog::OnCreate(IDialogMgr*) { _inited = true; }

bool UIDialog::CreateRoot()
{
    engine::GameObject* tpl = ResUtil::GetTemplate(kRootTemplate);
    if (!tpl) {
        engine::Log::Error(std::string("UIDialog: no template at ") + kRootTemplate);
        return false;
    }
    engine::GameObject* root = engine::Instantiate(*tpl, nullptr);
    Root = root;
    _grayBg = root->GetComponent<engine::Image>();
    if (engine::Image* bg = _grayBg.Get()) bg->SetColor(ShowGrayBG ? GrayColor : TransparentColor);
    root->SetName(gameObject()->name());
    // The dialog's object has to be the root's first child, because DimmedBelow and IsOnTop look
    // for the UIDialog on child 0.
    ExtendKelvo::AddActor(root, gameObject(), false);
    const engine::Handle<UIDialog> self(this);
    GameAppTouch::SetTouchUp(root, [self](engine::PointerEventData& e) {
        if (UIDialog* dlg = self.Get()) dlg->OnTouchUp(e);
    });
    Anim = std::make_shared<Transaction>(this, TransactionMode::DialogClassic);
    return true;
}

void UIDialog::Show(IDialogMgr* mgr)
{
    if (mgr) DlgMgr = mgr;
    if (!DlgMgr && ActivityStack::Instance) DlgMgr = ActivityStack::Instance->current.Get();
    // Raised before the owner and the subclass hooks are called, so they already see the dialog as
    // showing; it is taken back if no root can be made.
    Showing = true;
    if (!Root && !CreateRoot()) {
        Showing = false;
        return;
    }
    if (IDialogMgr* owner = DlgMgr.Get())
        owner->AddDlg(this);
    else
        engine::Log::Warning("UIDialog " + gameObject()->name() + " shown without an owner");
    // OnCreate receives the argument as passed, which is null when the owner came from an earlier
    // show or the current activity; DlgMgr holds the owner actually used.
    if (!_inited) OnCreate(mgr);

    engine::GameObject* root = Root.Get();
    // Dismiss may have switched off both objects, and PlayEnter skips a target that is inactive in
    // the hierarchy, so both are activated before the animation starts.
    gameObject()->SetActive(true);
    root->SetActive(true);
    gameObject()->transform()->SetAsLastSibling();
    root->transform()->SetAsLastSibling();
    OnShown();
    if (showAnim && Anim) Anim->PlayEnter(nullptr);
    // The guard is made once and armed again on each show.
    if (inputDelay > 0 && !_inputGuard) _inputGuard = DialogInputGuard::Create(root);
    if (DialogInputGuard* guard = _inputGuard.Get()) guard->Arm(inputDelay);

    engine::Image* bg = _grayBg.Get();
    if (!bg) return;
    // Dismiss turns this off, so without the line a dialog shown again would let outside touches
    // through.
    bg->SetRaycastTarget(true);
    // Clearing comes before the alpha is set, so an old fade being completed cannot overwrite the
    // 0.
    ExtendKelvo::ClearActions(bg, true);
    ExtendKelvo::SetAlpha(bg, 0);
    if (ShowGrayBG) {
        // Over a dialog that already dims the page, the page is dark enough:
        // this background stays clear (it still takes the touches outside).
        engine::TweenHandle seq = Actions::sequence(this);
        seq.AppendInterval(0.1f);
        // With the default alpha of 0.6, the background reaches it 0.3 s after the show: 0.1 s of
        // waiting and 0.2 s of fading.
        seq.Append(Actions::alpha(bg, DimmedBelow() ? 0.0f : targetGrayAlpha, 0.2f));
    }
}

void UIDialog::Dismiss()
{
    // Lowered first, because the callback at the end of the fade hides the root only while this is
    // false.
    Showing = false;
    engine::Image* bg = _grayBg.Get();
    if (bg) {
        ExtendKelvo::ClearActions(bg, true);
        // The fade-out is only a look: from now on touches go to what lies beneath.
        bg->SetRaycastTarget(false);
    }
    gameObject()->SetActive(false);
    const engine::Handle<engine::GameObject> root = Root;
    if (ShowGrayBG && bg) {
        engine::TweenHandle seq = Actions::sequence(this);
        seq.Append(Actions::alpha(bg, 0, 0.2f));
        // A dialog shown again before its fade-out ends keeps its root on screen.
        const engine::Handle<UIDialog> self(this);
        seq.AppendCallback([root, self] {
            engine::GameObject* r = root.Get();
            UIDialog* dlg = self.Get();
            if (r && !(dlg && dlg->Showing)) r->SetActive(false);
        });
    } else if (engine::GameObject* r = root.Get()) {
        r->SetActive(false);
    }
    if (autoDestroy) Destroy();
}

void UIDialog::Destroy()
{
    const engine::Handle<engine::GameObject> root = Root;
    // The delay has to outlast the 0.2 s fade-out in Dismiss; 0.35 s leaves 0.15 s to spare.
    Actions::delay(this, 0.35f, [root] { GameApp::Destroy(root.Get()); });
}

void UIDialog::OnTouchUp(engine::PointerEventData&)
{
    // With the switch off, the root still catches the touch but nothing happens.
    if (CanceledOnTouchOutside) Dismiss();
}

void UIDialog::OnDestroyed() { ExtendKelvo::ClearActions(this, true); }

bool UIDialog::OnBackPressed()
{
    SoundMgr::play(ResAudio::GameMenu);
    Dismiss();
    return true;
}

// All siblings are scanned, whatever their order. That is enough for Show, which has moved this
// root to the end before it asks.
bool UIDialog::DimmedBelow() const
{
    const engine::GameObject* root = Root.Get();
    const engine::GameObject* container = root ? root->parent() : nullptr;
    if (!container) return false;
    for (int i = 0; i < container->ChildCount(); ++i) {
        const engine::GameObject* child = container->GetChild(i);
        // Its own root does not count, and an empty child has no child 0 to look at.
        if (child == root || child->ChildCount() == 0) continue;
        const UIDialog* dlg = child->GetChild(0)->GetComponent<UIDialog>();
        if (dlg && dlg->Showing && dlg->ShowGrayBG) return true;
    }
    return false;
}

bool UIDialog::IsOnTop() const
{
    try {
        const engine::GameObject* root = Root.Get();
        const engine::GameObject* container = root ? root->parent() : nullptr;
        if (!container) throw std::runtime_error("the dialog root " + gameObject()->name() + " has no container");
        // Goes from the last sibling, the topmost, downwards, and the first showing dialog
        // decides. With A showing, this one showing and C on top but dismissed and still fading, C
        // is passed over and the answer is true.
        for (int i = container->ChildCount() - 1; i >= 0; --i) {
            const engine::GameObject* child = container->GetChild(i);
            if (child->ChildCount() == 0) continue;
            const UIDialog* dlg = child->GetChild(0)->GetComponent<UIDialog>();
            if (dlg && dlg->Showing) return child == root;
        }
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("UIDialog IsOnTop: ") + e.what());
        return true;
    }
}
