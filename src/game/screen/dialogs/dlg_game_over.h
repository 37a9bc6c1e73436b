#pragma once
// The game-over dialog: the run's score counting up, the best score, and a
// one-coin consolation (with its notice) when the failed run gained 20 points
// or more. Closing it (a touch outside or back) replays the same level.
#include "app/ui_dialog.h"

namespace engine {
class Text;
}

namespace Zorbel {

class DlgGameOver : public UIDialog {
public:
    // Editor data.
    engine::Handle<engine::Text> resultScoreText;
    engine::Handle<engine::Text> bestScoreText;
    engine::Handle<engine::GameObject> coinTip;

    // gainedScore: the points gained in the failed run.
    static void ShowDlg(int gainedScore);
    static bool IsShow();
    static DlgGameOver* Current() { return _dlg.Get(); }

    void OnCreate(IDialogMgr* dlgMgr) override;
    void OnShown() override;
    void Dismiss() override;

    DlgGameOver() = default;
    DlgGameOver(const DlgGameOver& other) = default;
    std::unique_ptr<engine::Component> CloneComponent() const override { return CloneAs(*this); }
    void RemapReferences(const engine::CloneMap& map) override;

private:
    static inline engine::Handle<DlgGameOver> _dlg;
    int deltaScore = 0;
};

}  // namespace Zorbel
