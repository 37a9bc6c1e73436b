/*
 * Checks that the back key on the play screen opens the leave question, and that only its leave
 * button asks the host to exit. The fixture replaces the exit request with a counter, so a test
 * sends keys, taps and time and then compares the dialog state with the count.
 */
#include <gtest/gtest.h>
#include <string>

#include "game/screen/dialogs/dlg_leave_game.h"
#include "game/screen/dialogs/dlg_setting.h"
#include "support/dialog_scene.h"

using namespace Zorbel;

namespace {

class LeaveQuestion : public testsupport::DialogScene {
protected:
    void SetUp() override
    {
        DialogScene::SetUp();
        GameApp::services.requestExit = [this] { ++exits; };
        StartGame();
    }
    int exits = 0;
};

TEST_F(LeaveQuestion, TheBackKeyOnThePlayScreenAsksInsteadOfLeaving)
{
    Back();
    Play(0.5f);
    EXPECT_TRUE(DlgLeaveGame::IsShow());
    EXPECT_TRUE(Visible("DlgLeaveGame/btnLeave"));
    EXPECT_TRUE(Visible("DlgLeaveGame/btnStay"));
    EXPECT_EQ(exits, 0);
}

// Every way out of the question but leave keeps the player in the game.
TEST_F(LeaveQuestion, OnlyLeaveAsksTheHostToExit)
{
    struct Case {
        const char* answer;
        int exits;
    };
    const Case cases[] = {{"leave", 1}, {"stay", 0}, {"back", 0}, {"outside", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // One game serves all the cases, so the count starts again here; otherwise the 1 from
        // leave would still stand when stay expects 0.
        exits = 0;
        Back();
        Play(0.5f);
        ASSERT_TRUE(DlgLeaveGame::IsShow());
        const std::string answer = c.answer;
        if (answer == "leave") {
            ASSERT_TRUE(Click("DlgLeaveGame/btnLeave"));
        }
        if (answer == "stay") {
            ASSERT_TRUE(Click("DlgLeaveGame/btnStay"));
        }
        // The second press of the key in this case: the first opened the question, this one has to
        // close it.
        if (answer == "back") Back();
        if (answer == "outside") TapOutside();
        Play(0.5f);
        EXPECT_FALSE(DlgLeaveGame::IsShow());
        EXPECT_EQ(exits, c.exits);
    }
}

TEST_F(LeaveQuestion, TheBackKeyOverAnotherDialogClosesThatDialogOnly)
{
    DlgSetting::ShowDlg();
    Play(0.5f);
    // With settings open the key belongs to that dialog; the question must not open behind it.
    Back();
    Play(0.5f);
    EXPECT_FALSE(DlgSetting::IsShow());
    EXPECT_FALSE(DlgLeaveGame::IsShow());
    EXPECT_EQ(exits, 0);
}

}  // namespace
