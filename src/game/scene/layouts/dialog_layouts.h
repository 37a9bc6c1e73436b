#pragma once
// The layouts of the economy dialogs, registered as templates and handed to
// the game resources' layDlg* fields. The scene set-up calls
// RegisterDialogLayouts once, after the game resources exist.
//
// Every control a dialog references carries the name of that field (list
// element K: field + K), so automation paths such as "DlgGameWin/btn3x" or
// "DlgActors/items3/selectBG" reach it.
namespace Zorbel {

class ResZorbel;

// Template paths of the dialog layouts.
struct DialogLayoutPaths {
    static constexpr const char* Win = "Zorbel/Dialogs/DlgGameWin";
    static constexpr const char* Gift = "Zorbel/Dialogs/DlgGameGift";
    static constexpr const char* Actors = "Zorbel/Dialogs/DlgActors";
    static constexpr const char* Lucky = "Zorbel/Dialogs/DlgLuckyActor";
    static constexpr const char* Revive = "Zorbel/Dialogs/DlgGameRevive";
    static constexpr const char* Over = "Zorbel/Dialogs/DlgGameOver";
    static constexpr const char* Setting = "Zorbel/Dialogs/DlgSetting";
    static constexpr const char* Leave = "Zorbel/Dialogs/DlgLeaveGame";
};

void RegisterDialogLayouts(ResZorbel* res);

}  // namespace Zorbel
