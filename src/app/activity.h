#pragma once
// An activity is one full-screen page of the app: it owns a dialog container
// (DlgMgr, whose last child is drawn on top), reacts to the back key, and
// lives through create, resume, pause and finish:
//   first activation  OnCreate (registers with the stack), then OnResume
//   enabled/disabled  OnResume / OnPause once created
//   Finish            flagged, the page below resumes, detached and destroyed
// OnResume and OnPause switch the page's own object on and off, which fires
// the enabled/disabled step and so runs the same hook a second time from
// inside the first call; the base hooks give the same result when run twice,
// and overrides must too.
//
// Back key: only active pages listen, and the stack keeps only the top page
// active. A key released during a frame is handled in that frame's step: the
// topmost showing dialog gets it first, the page only when none takes it.
#include "app/json_util.h"
#include "engine/core/component.h"
#include "engine/tween/tween_handle.h"

class UIDialog;

class IDialogMgr {
public:
    virtual ~IDialogMgr() = default;
    // Takes the dialog's root object into the owner's dialog container.
    virtual void AddDlg(UIDialog* dlg) = 0;
};

class Activity : public engine::Component, public IDialogMgr {
public:
    Activity() = default;
    // A copy keeps the editor fields only.
    Activity(const Activity& other)
        : Component(other)
        , DlgMgr(other.DlgMgr)
    {
    }

    // Set when Finish starts: never paused again by the stack, no coin-change calls.
    bool Finishing = false;
    // What StartActivity handed over; null for a page placed in the scene by hand.
    JsonValue Intent;
    // Editor data: the dialog container.
    engine::Handle<engine::GameObject> DlgMgr;

    void AddDlg(UIDialog* dlg) override;
    virtual void OnCreate();
    virtual void OnResume();
    virtual void OnPause();
    virtual void Finish();
    virtual void OnOrientationChange(bool horizontal);
    // The back key: the topmost showing dialog first, then OnBackPressed(true).
    virtual void CatchBackPressed();
    // Menu sound, then Finish (whatever sound says).
    virtual void OnBackPressed(bool sound);
    virtual engine::GameObject* GetDlgMgr();
    // Forwards to the dialogs on screen; a failure is logged and ends the walk.
    virtual void OnCoinChange();
    virtual Activity* GetActivity();
    virtual void OnAppPause() {}
    virtual void OnAppResume() {}
    virtual void OnAppFocus() {}
    virtual void OnAppUnFocus() {}

    // Hands intent to `to`, attaches it under the root's activity container
    // (local x, y 0, scale 1) and plays its enter animation; `to` then creates
    // itself at its first activation.
    void StartActivity(const JsonValue& intent, Activity* to);
    void SetAnimation(engine::TweenHandle enter, engine::TweenHandle exit);
    bool IsCreated() const { return created; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    // The per-frame step: the back-key check (an override calls it).
    void Update() override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationPause(bool paused) override;

    std::unique_ptr<Component> CloneComponent() const override { return CloneAs(*this); }
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    // Optional enter and exit animations. Tweens play from the moment they are
    // made, so a page builds them just before it is started or finished.
    engine::TweenHandle anim_enter;
    engine::TweenHandle anim_exit;

private:
    bool created = false;
    // Back-key subscription while enabled, and whether the key came since the last step.
    int backKeyListener_ = 0;
    bool backKeyReleased_ = false;
};
