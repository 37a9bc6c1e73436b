#pragma once
// The skins dialog: a grid of cells, one per skin number, showing the owned
// skins, the selected one (its border) and a price tag on each locked one.
// Tapping a cell selects it and spins a 3D preview of that skin on the
// "Actors" layer; the unlock button buys the selected locked skin for 100
// coins and is greyed out for owned skins. Closing it (close button, a touch
// outside, back) makes an owned selection the ball's skin and refreshes the
// coins of the win dialog beneath, or of the HUD.
#include <vector>

#include "app/event_trigger_listener.h"
#include "app/ui_dialog.h"

namespace engine {
class Button;
class Image;
}  // namespace engine
class UITextView;

namespace Zorbel {

class DlgActors;
class DlgGameWin;

// One cell of the grid.
class DlgActorItem : public engine::Component, public IOnClickListener {
public:
    // Editor data.
    engine::Handle<engine::Image> selectBG;  // its button is the cell's click target
    engine::Handle<engine::Image> selectBord;
    engine::Handle<engine::Image> actor;
    engine::Handle<UITextView> coin;  // price tag, shown while locked
    bool IsLocked = true;

    int index() const { return _index; }

    void OnCreate(DlgActors* dlg, int index);
    void OnShown();
    void OnSelect();
    void OnClick(engine::GameObject* go) override;

    DlgActorItem() = default;
    DlgActorItem(const DlgActorItem& other) = default;
    std::unique_ptr<engine::Component> CloneComponent() const override { return CloneAs(*this); }
    void RemapReferences(const engine::CloneMap& map) override;

private:
    int _index = 0;
    engine::Handle<DlgActors> _dlg;
};

class DlgActors : public UIDialog, public IOnClickListener {
public:
    // Editor data.
    engine::Handle<engine::GameObject> tmpActor;  // preview holder, on the "Actors" layer
    std::vector<engine::Handle<DlgActorItem>> items;  // cell i shows skin i
    engine::Handle<engine::Button> btnUnlock;  // child 0 is its icon
    engine::Handle<engine::Button> btnClose;
    engine::Handle<UITextView> coin;
    int selected = 0;
    int _wornAtClose = 0;  // the saved skin when the dialog last closed

    // winDlg: the win dialog beneath, or null when opened from the HUD.
    static void ShowDlg(DlgGameWin* winDlg);
    static bool IsShow();
    static DlgActors* Current() { return _dlg.Get(); }

    void OnCreate(IDialogMgr* dlgMgr) override;
    void OnShown() override;
    void Dismiss() override;
    void OnClick(engine::GameObject* go) override;

    void InitUnLockItems();
    void OnItemSelect(int index);
    void BtnBuyUpdate(bool can);
    void UnlockItem();
    bool IsCellLocked(int index) const;

    DlgActors() = default;
    DlgActors(const DlgActors& other) = default;
    std::unique_ptr<engine::Component> CloneComponent() const override { return CloneAs(*this); }
    void RemapReferences(const engine::CloneMap& map) override;

private:
    static inline engine::Handle<DlgActors> _dlg;
    engine::Handle<DlgGameWin> _winDlg;
    std::vector<int> unLockList;
};

}  // namespace Zorbel
