#pragma once
// Base of every modal dialog. A dialog is a component on its own layout
// object; the first Show wraps that object in a dialog root made from the
// template "App/AppComm/Prefabs/Dialog" (a full-screen image that dims the
// page and catches touches outside the panel) and hands the root to its owner
// (an activity's dialog container). Layout once shown:
//   owner's DlgMgr -> dialog root (same name, grey background, touch-up) -> the dialog's object
// Each show moves the dialog on top of that owner's dialogs, runs OnShown and
// the enter animation, and fades the background in; Dismiss hides the panel
// at once and fades the background out. The instance is kept for the next show.
// A dialog that opens by itself during play sets inputDelay: for that long
// after each show it takes no touch (dialog_input_guard.h).
#include <functional>
#include <memory>

#include "app/dialog_input_guard.h"
#include "app/interface_ref.h"
#include "engine/core/component.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {
class Image;
}

class IDialogMgr;
class UIDialog;

enum class TransactionMode { DialogClassic = 0 };

// The enter animation of a dialog: from 0.6 to 1.05 in 0.15 s, then to 1 in 0.1 s (x and y).
class Transaction {
public:
    Transaction(engine::Component* target, TransactionMode mode)
        : _target(target)
        , _mode(mode)
    {
    }
    // Nothing happens (and onEnter is not called) for a missing or inactive target.
    void PlayEnter(std::function<void()> onEnter);

private:
    engine::Handle<engine::Component> _target;
    TransactionMode _mode;
};

class UIDialog : public engine::Component {
public:
    static constexpr const char* kRootTemplate = "App/AppComm/Prefabs/Dialog";
    static constexpr engine::Color GrayColor{0, 0, 0, 0.5f};
    static constexpr engine::Color TransparentColor{0, 0, 0, 0};
    // A fresh dialog that opens by itself waits this long for taps: about a
    // player's reaction time after it appears.
    static constexpr float kOpensDuringPlayInputDelay = 0.35f;

    UIDialog() = default;
    // A copy keeps the editor fields and switches, not the root or the owner.
    UIDialog(const UIDialog& other);

    InterfaceRef<IDialogMgr> DlgMgr;
    bool Showing = false;
    // Editor data: opacity the background fades to.
    float targetGrayAlpha = 0.6f;
    engine::Handle<engine::GameObject> Root;
    std::shared_ptr<Transaction> Anim;

    // Runs once, from the first Show, with the owner Show was given (maybe null).
    virtual void OnCreate(IDialogMgr* dlgMgr);
    // To mgr, or the earlier owner, or the current activity.
    virtual void Show(IDialogMgr* mgr = nullptr);
    // Fills the content; runs on every show.
    virtual void OnShown() {}
    virtual void OnCoinChange() {}
    virtual void Dismiss();
    // Stops and completes every animation of this dialog.
    virtual void OnDestroyed();
    // Menu sound, Dismiss, key consumed.
    virtual bool OnBackPressed();

    void SetTransaction(std::shared_ptr<Transaction> anim) { Anim = std::move(anim); }
    // Detaches and destroys the root 0.35 s from now.
    void Destroy();
    void OnTouchUp(engine::PointerEventData& eventData);
    // This dialog's root is the topmost showing one of its container (true when none shows, or on failure).
    bool IsOnTop() const;
    // Another showing dialog of the same container already dims the page.
    bool DimmedBelow() const;
    engine::Image* GrayBackground() const { return _grayBg.Get(); }

    void Awake() override;
    void OnDestroy() override { OnDestroyed(); }
    std::unique_ptr<Component> CloneComponent() const override { return CloneAs(*this); }

protected:
    bool CanceledOnTouchOutside = false;
    bool ShowGrayBG = true;
    bool autoDestroy = false;
    engine::Handle<engine::Image> _grayBg;
    bool showAnim = true;
    // Seconds after each show during which touches are held off (0: none).
    float inputDelay = 0;

private:
    // First show: the root around the dialog's object.
    bool CreateRoot();

    bool _inited = false;
    engine::Handle<DialogInputGuard> _inputGuard;
};
