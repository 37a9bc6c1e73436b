#pragma once
// The settings: vibration, music and sound-effect switches, each saved and
// applied at once, and an optional row of level-jump buttons for testing
// (shown only when the game runs with debugLevels). SetGameSet applies the
// saved music and sound switches to the sound manager; the game screen calls
// it at start, so they hold from the first frame of every run.
#include <string>
#include <vector>

#include "app/event_trigger_listener.h"
#include "app/ui_dialog.h"

namespace engine {
class Button;
}
class ToggleImage;

namespace Zorbel {

class DlgSetting : public UIDialog, public IOnClickListener {
public:
    // The music volume while music is on.
    static constexpr float kMusicOnVolume = 0.65f;
    // Set by the runner (--debug-levels): the level-jump row is shown.
    static inline bool debugLevels = false;

    // Editor data.
    engine::Handle<engine::Button> btnVibration;
    engine::Handle<engine::Button> btnMusic;
    engine::Handle<engine::Button> btnSound;
    engine::Handle<engine::Button> btnClose;  // closes the dialog, as the back key does
    engine::Handle<ToggleImage> imgVibration;
    engine::Handle<ToggleImage> imgMusic;
    engine::Handle<ToggleImage> imgSound;
    // Level-jump buttons; each has a text on its own object holding a 1-based level number.
    std::vector<engine::Handle<engine::Button>> Tests;
    // The row holding the Tests buttons, shown only with debugLevels.
    engine::Handle<engine::GameObject> testsRow;

    static void ShowDlg();
    static bool IsShow();
    static DlgSetting* Current() { return _dlg.Get(); }
    static void SetGameSet();

    void OnCreate(IDialogMgr* dlgMgr) override;
    void OnShown() override;
    void OnClick(engine::GameObject* go) override;
    void SetToggles();

    // A level-jump label as a number; text that is not a whole decimal number counts as 0.
    static int ParseLevelLabel(const std::string& text);

    DlgSetting() = default;
    DlgSetting(const DlgSetting& other) = default;
    std::unique_ptr<engine::Component> CloneComponent() const override { return CloneAs(*this); }
    void RemapReferences(const engine::CloneMap& map) override;

private:
    static inline engine::Handle<DlgSetting> _dlg;
};

}  // namespace Zorbel
