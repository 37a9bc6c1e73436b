/*
 * Runs a page's life by turning engine callbacks into page hooks: Start creates and resumes it,
 * later enabling and disabling resume and pause it, and Finish takes it down. The hooks report to
 * ActivityStack, which in turn resumes or pauses other pages. Back-key events only set a flag that
 * Update consumes, offering the key to dialogs before the page. All calls to dialogs go through
 * the children of the page's dialog container.
 */
#include "app/activity.h"

#include <exception>
#include <string>

#include "app/activity_stack.h"
#include "app/extend_kelvo.h"
#include "app/game_app.h"
#include "app/ui_dialog.h"
#include "audio/res_audio.h"
#include "audio/sound_mgr.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/event_system.h"

namespace {

// The dialog a child of a dialog container holds: the dialog body is the root's first child.
UIDialog* DialogUnder(const engine::GameObject* root)
{
    // A child without children of its own, or whose first child carries no UIDialog, yields null,
    // so callers must check the result.
    if (!root || root->ChildCount() == 0) return nullptr;
    return root->GetChild(0)->GetComponent<UIDialog>();
}

}  // namespace

void Activity::AddDlg(UIDialog* dlg)
{
    if (!dlg) return;
    if (!DlgMgr) {
        engine::Log::Error("Activity " + gameObject()->name() + " has no dialog container");
        return;
    }
    ExtendKelvo::AddActor(DlgMgr.Get(), dlg->Root.Get(), false);
}

void Activity::OnCreate()
{
    ActivityStack* stack = ActivityStack::Instance.Get();
    if (!stack) {
        engine::Log::Error("Activity " + gameObject()->name() + " created without an activity stack");
        return;
    }
    stack->current = this;
    stack->OnActivityCreate(this);
}

void Activity::OnResume()
{
    // On a created page that was off, this fires OnEnable, which calls OnResume again; the nested
    // call finds the object already on and goes no deeper.
    gameObject()->SetActive(true);
    if (ActivityStack* stack = ActivityStack::Instance.Get()) {
        stack->current = this;
        stack->OnActivityResume(this);
    }
}

void Activity::OnPause() { gameObject()->SetActive(false); }

void Activity::Finish()
{
    // Set before the stack is told: resuming the page below pauses all other unfinished entries,
    // and this flag keeps the leaving page out of that.
    Finishing = true;
    // Tweens play from the moment they are made: a set exit animation is already running.
    ActivityStack* stack = ActivityStack::Instance.Get();
    // This must come before OnActivityDestroy, because the stack resumes the page below only while
    // this one is still its last entry.
    if (stack) stack->OnActivityFinish(this);
    GameApp::Destroy(gameObject());
    if (stack) stack->OnActivityDestroy(this);
}

void Activity::OnOrientationChange(bool) {}

void Activity::CatchBackPressed()
{
    if (engine::GameObject* container = DlgMgr.Get()) {
        // Walks from the last child, drawn on top, to the first. A dialog that returns false
        // passes the key on to the next showing one below it.
        for (int i = container->ChildCount() - 1; i >= 0; --i) {
            UIDialog* dlg = DialogUnder(container->GetChild(i));
            if (dlg && dlg->Showing && dlg->OnBackPressed()) return;
        }
    }
    OnBackPressed(true);
}

void Activity::OnBackPressed(bool)
{
    SoundMgr::play(ResAudio::GameMenu);
    Finish();
}

engine::GameObject* Activity::GetDlgMgr() { return DlgMgr.Get(); }

void Activity::OnCoinChange()
{
    engine::GameObject* container = DlgMgr.Get();
    if (!container) return;
    try {
        // ChildCount is read again on each step, so a dialog that adds or removes children while
        // handling the change cannot push the index past the end.
        for (int i = 0; i < container->ChildCount(); ++i) {
            engine::GameObject* root = container->GetChild(i);
            if (!root->activeSelf()) continue;
            if (UIDialog* dlg = DialogUnder(root)) dlg->OnCoinChange();
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Activity OnCoinChange: ") + e.what());
    } catch (...) {
        engine::Log::Error("Activity OnCoinChange failed");
    }
}

Activity* Activity::GetActivity() { return this; }

void Activity::StartActivity(const JsonValue& intent, Activity* to)
{
    if (!to) return;
    // The intent is set before attaching, so that it is already there when the page's OnCreate
    // runs.
    to->Intent = intent;
    engine::GameObject* container = GameApp::Instance ? GameApp::Instance->activity.Get() : nullptr;
    if (!container)
        engine::Log::Error("StartActivity: the application root has no activity container");
    else
        ExtendKelvo::AddActor(container, to, false);
    // A set enter animation is already running (tweens play once made).
}

void Activity::SetAnimation(engine::TweenHandle enter, engine::TweenHandle exit)
{
    anim_enter = enter;
    anim_exit = exit;
}

void Activity::OnEnable()
{
    // Only a page that is on listens for the back key.
    backKeyReleased_ = false;
    backKeyListener_ = engine::EventSystem::Current().onBackKey.Add([this] { backKeyReleased_ = true; });
    // On the first activation created is still false, so nothing resumes here; Start does it after
    // OnCreate.
    if (created) OnResume();
}

void Activity::OnDisable()
{
    engine::EventSystem::Current().onBackKey.Remove(backKeyListener_);
    backKeyListener_ = 0;
    // A key released just before the page went off is dropped, not acted on when it comes back.
    backKeyReleased_ = false;
    if (created) OnPause();
}

void Activity::Start()
{
    if (created) return;
    // Set before the hooks run, so switching the object off or on inside OnCreate already reaches
    // OnPause and OnResume.
    created = true;
    OnCreate();
    OnResume();
}

void Activity::Update()
{
    if (!backKeyReleased_) return;
    // Cleared first, since handling the key may finish or disable this page; one release is
    // handled once.
    backKeyReleased_ = false;
    CatchBackPressed();
}

void Activity::OnApplicationFocus(bool focus)
{
    if (focus)
        OnAppFocus();
    else
        OnAppUnFocus();
}

void Activity::OnApplicationPause(bool paused)
{
    if (paused)
        OnAppPause();
    else
        OnAppResume();
}

// A cloned page starts with the original's container handle, which has to be turned into the
// clone's own container.
void Activity::RemapReferences(const engine::CloneMap& map) { map.Remap(DlgMgr); }
