/*
 * Plays the two dialogs that can follow a death: the revive offer with its countdown and advert,
 * and the game over with its coin, score count and replay. The revive tests go through
 * CheckGameOverRevive and wait for the offer, while the game over tests call OnGameOver and find
 * the dialog open straight away. From there they move time on and check which of the two is
 * showing, since an offer that is declined, fails or lapses has to hand over to the game over.
 */
#include <gtest/gtest.h>
#include <string>

#include "game/screen/dialogs/dlg_game_over.h"
#include "game/screen/dialogs/dlg_game_revive.h"
#include "support/dialog_scene.h"

using namespace Zorbel;

namespace {

class ReviveDialog : public testsupport::DialogScene {
protected:
    // A death after 15 points in the run: the revive offer opens.
    void DieWithFifteenPoints()
    {
        StartGame();
        // Set after StartGame, on a run that began at 0. The offer needs at least 10 points
        // gained, and 15 clears that.
        game->score = 15;
        game->CheckGameOverRevive();
        WaitForTheDeathBeat();
        ASSERT_TRUE(DlgGameRevive::IsShow());
    }
    static std::string Timer() { return TextAt("DlgGameRevive/timerLabel"); }
};

TEST_F(ReviveDialog, CountsDownFromSixAndShowsSkipAtTwoSeconds)
{
    DieWithFifteenPoints();
    EXPECT_EQ(Timer(), "6");
    EXPECT_FALSE(Visible("DlgGameRevive/btnPass"));
    EXPECT_TRUE(Visible("DlgGameRevive/btnRevive"));
    // Read half-way through each second.
    const char* expected[] = {"6", "5", "4", "3", "2", "1", "0", "0"};
    Play(0.5f);
    // The label is down to 0 after six seconds but the offer lasts eight, so the readings at 6.5 s
    // and 7.5 s are both 0. Skip is absent at 0.5 s and 1.5 s and first seen at 2.5 s.
    for (int second = 0; second < 8; ++second) {
        EXPECT_EQ(Timer(), expected[second]) << "at " << second << ".5 s";
        EXPECT_EQ(Visible("DlgGameRevive/btnPass"), second >= 2) << "at " << second << ".5 s";
        Play(1.0f);
    }
}

TEST_F(ReviveDialog, WithNothingPressedTheGameIsOverAtEightSeconds)
{
    DieWithFifteenPoints();
    // 7.9 s and then 8.1 s enclose the limit of eight seconds without depending on the exact
    // frame.
    Play(7.9f);
    EXPECT_TRUE(DlgGameRevive::IsShow());
    EXPECT_FALSE(DlgGameOver::IsShow());
    Play(0.2f);
    EXPECT_FALSE(DlgGameRevive::IsShow());
    EXPECT_TRUE(DlgGameOver::IsShow());
    Play(10);
    EXPECT_TRUE(DlgGameOver::IsShow()) << "the lapse ends the offer once";
}

TEST_F(ReviveDialog, ReviveAtSevenSecondsWaitsForASlowAdvertAndRevives)
{
    DieWithFifteenPoints();
    // Leaves one second on the countdown. The press has to stop it, or the limit would end the
    // game during the 60 s wait for the advert.
    Play(7);
    TakeCalls();
    ASSERT_TRUE(Click("DlgGameRevive/btnRevive"));
    EXPECT_FALSE(Visible("DlgGameRevive/btnRevive"));
    EXPECT_EQ(AdvertRequests(), std::vector{RewardCall("Revive", "Revive")});
    Play(60);
    EXPECT_TRUE(DlgGameRevive::IsShow());
    EXPECT_FALSE(DlgGameOver::IsShow());
    RewardAnswer(true);
    EXPECT_FALSE(DlgGameRevive::IsShow());
    EXPECT_FALSE(DlgGameOver::IsShow());
    // With revived set, another death in the same run goes straight to the game over.
    EXPECT_TRUE(game->revived);
}

TEST_F(ReviveDialog, AFailedAdvertEndsTheGame)
{
    DieWithFifteenPoints();
    Play(7);
    ASSERT_TRUE(Click("DlgGameRevive/btnRevive"));
    // Reaches 12 s, past the limit, so it is the failed answer and not the countdown that ends the
    // game.
    Play(5);
    RewardAnswer(false);
    EXPECT_FALSE(DlgGameRevive::IsShow());
    EXPECT_TRUE(DlgGameOver::IsShow());
    EXPECT_FALSE(game->revived);
}

TEST_F(ReviveDialog, SkipEndsTheGame)
{
    DieWithFifteenPoints();
    // Just after two seconds, when the skip button has appeared and can be clicked.
    Play(2.1f);
    ASSERT_TRUE(Click("DlgGameRevive/btnPass"));
    EXPECT_FALSE(DlgGameRevive::IsShow());
    EXPECT_TRUE(DlgGameOver::IsShow());
}

TEST_F(ReviveDialog, TheBackKeyEndsTheGameLikeSkip)
{
    DieWithFifteenPoints();
    Play(0.5f);
    Back();
    EXPECT_FALSE(DlgGameRevive::IsShow());
    EXPECT_TRUE(DlgGameOver::IsShow());
    // Runs well past the eight seconds, so a countdown left over from the declined offer would
    // show its effect here.
    Play(10);
    EXPECT_TRUE(DlgGameOver::IsShow());
}

TEST_F(ReviveDialog, ATouchOutsideDoesNotDeclineTheOffer)
{
    DieWithFifteenPoints();
    TapOutside();
    EXPECT_TRUE(DlgGameRevive::IsShow());
}

TEST_F(ReviveDialog, ASecondOfferStartsTheCountdownAfresh)
{
    DieWithFifteenPoints();
    Play(8.2f);
    Play(0.3f);
    // An offer is made only while revived is false.
    game->revived = false;
    game->CheckGameOverRevive();
    // Steps one frame at a time, at most 180 frames or 3 s, and stops as soon as the offer shows.
    // The 7.9 s below are thus counted from its opening, and time carried over from the first
    // offer would end it early.
    for (int frame = 0; frame < 180 && !DlgGameRevive::IsShow(); ++frame) Frames(1, 1.0f / 60.0f);
    EXPECT_EQ(Timer(), "6");
    Play(7.9f);
    EXPECT_TRUE(DlgGameRevive::IsShow());
}

class GameOverDialog : public testsupport::DialogScene {
protected:
    void LoseAfter(int points)
    {
        StartGame();
        game->score = points;
        game->OnGameOver();
        ASSERT_TRUE(DlgGameOver::IsShow());
    }
};

TEST_F(GameOverDialog, NineteenPointsPayNoCoin)
{
    // 19 and 20 points are the two sides of the limit for a coin.
    LoseAfter(19);
    EXPECT_FALSE(Visible("DlgGameOver/coinTip"));
    EXPECT_EQ(Coins(), 0);
}

TEST_F(GameOverDialog, TwentyPointsPayOneCoinWithItsNotice)
{
    LoseAfter(20);
    EXPECT_TRUE(Visible("DlgGameOver/coinTip"));
    EXPECT_EQ(Coins(), 1);
}

TEST_F(GameOverDialog, TheScoreCountsUpOverASecondNextToTheBestScore)
{
    // Higher than the 40 points of this run, so the best score must stay 64.
    StorageZorbel::SetScoreBest(64);
    LoseAfter(40);
    EXPECT_EQ(TextAt("DlgGameOver/bestScoreText"), "64");
    Play(0.5f);
    // The strict bounds prove that the number is on its way: neither still at 0 nor already at 40.
    const int half = std::stoi(TextAt("DlgGameOver/resultScoreText"));
    EXPECT_GT(half, 0);
    EXPECT_LT(half, 40);
    Play(0.6f);
    EXPECT_EQ(TextAt("DlgGameOver/resultScoreText"), "40");
}

TEST_F(GameOverDialog, ClosingItReplaysTheSameLevelFromAScoreOfZero)
{
    StorageZorbel::SetLevel(3);
    // A saved score other than zero shows that the replay really starts at 0 and does not pick up
    // the 12 again.
    StorageZorbel::SetScoreCurr(12);
    LoseAfter(30);
    Play(0.5f);
    TapOutside();
    EXPECT_FALSE(DlgGameOver::IsShow());
    EXPECT_EQ(game->currentLevelIndex, 3);
    EXPECT_EQ(game->score, 0);
}

TEST_F(GameOverDialog, TheBackKeyAlsoReplaysTheLevel)
{
    StorageZorbel::SetLevel(5);
    LoseAfter(3);
    Back();
    EXPECT_FALSE(DlgGameOver::IsShow());
    EXPECT_EQ(game->currentLevelIndex, 5);
}

}  // namespace
