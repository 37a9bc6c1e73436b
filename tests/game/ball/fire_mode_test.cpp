// Fire mode: thresholds, the bar's fill and drain, what it lets the ball through.
#include <gtest/gtest.h>

#include "ball_play_fixture.h"

namespace {

class FireModeTest : public balltest::BallPlayTest {
protected:
    // Holds and runs until `count` platforms have broken in this press.
    void SmashPlatforms(int count)
    {
        const int target = flow.score + count;
        ball->MouseDown();
        StepUntil([&] { return flow.score >= target; });
    }
    engine::Image* Bar() const { return ball->comboFillbarImage.Get(); }
    bool BarShown() const { return ball->comboObject->activeSelf(); }
    bool WarningShown() const { return ball->comboWarningObject->activeSelf(); }
};

TEST_F(FireModeTest, TheBallTakesTheTuningDefaultsAtCreation)
{
    EXPECT_EQ(ball->comboStartColums, 2);
    EXPECT_EQ(ball->comboRequireColums, 20);
    EXPECT_FLOAT_EQ(ball->comboActiveTime, 2.5f);
    EXPECT_FLOAT_EQ(ball->comboTimePerDestruct, 0.05f);
}

TEST_F(FireModeTest, TheFirstTwoPlatformsOfAPressCountForNothingAndEachLaterOneAddsAFiftieth)
{
    StartLevel(std::string(40, '.'));
    SmashPlatforms(2);
    EXPECT_FALSE(ball->isComboEnabled);
    EXPECT_FLOAT_EQ(ball->comboTimer, 0);
    EXPECT_FALSE(BarShown());

    SmashPlatforms(1);
    EXPECT_TRUE(ball->isComboEnabled);
    EXPECT_TRUE(BarShown());
    EXPECT_EQ(Bar()->color(), engine::Color(1, 1, 1, 1));
    EXPECT_FLOAT_EQ(ball->comboTimer, 0.05f);
    SmashPlatforms(1);
    EXPECT_FLOAT_EQ(ball->comboTimer, 0.1f);
}

TEST_F(FireModeTest, TwentyCountedPlatformsStartFireMode)
{
    StartLevel(std::string(40, '.'));
    SmashPlatforms(21);
    EXPECT_FALSE(ball->isComboReached);
    SmashPlatforms(1);

    EXPECT_TRUE(ball->isComboReached);
    EXPECT_EQ(Bar()->color(), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(Plays("sFireUp"), 1);
    EXPECT_FALSE(ball->playerTrailParticleSystem->isPlaying());
    EXPECT_TRUE(ball->comboParticleSystem->isPlaying());
    // Full, less what drained in the frame since (fire mode drains while held).
    EXPECT_GT(ball->comboTimer, 0.98f);
}

TEST_F(FireModeTest, PlatformsBrokenInFireModeAddNothing)
{
    StartLevel(std::string(40, '.'));
    SmashPlatforms(22);
    const float timer = ball->comboTimer;
    ball->MouseUp();
    ball->isEnabled = false;  // stop the drain to look at the step alone
    ball->OnDropComplete(tower->NextPlatform());
    EXPECT_FLOAT_EQ(ball->comboTimer, timer);
    EXPECT_EQ(Plays("sFireUp"), 1);
}

TEST_F(FireModeTest, FireModePassesObstacles)
{
    ball->comboStartColums = 0;
    ball->comboRequireColums = 1;
    ball->comboTimePerDestruct = 1;
    StartLevel(".ooo..");
    ball->MouseDown();
    Steps(3);
    ASSERT_TRUE(ball->isComboReached);  // the first counted platform fills the bar
    Steps(9);

    EXPECT_EQ(flow.deaths, 0);
    EXPECT_EQ(flow.score, 4);
    EXPECT_TRUE(ball->isEnabled);
}

TEST_F(FireModeTest, AFullBarIsSpentAfterTheActiveTimeHeldOrNot)
{
    for (bool held : {true, false}) {
        StartLevel("..");
        ball->mouseDown = held;
        ball->isComboEnabled = true;
        ball->isComboReached = true;
        ball->comboTimer = 1.0f;
        Steps(120);  // 2.4 s
        EXPECT_TRUE(ball->isComboReached) << held;
        EXPECT_NEAR(Bar()->fillAmount(), 0.04f, 1e-3f) << held;
        Steps(10);  // 2.6 s
        EXPECT_FALSE(ball->isComboReached) << held;
        EXPECT_FALSE(ball->isComboEnabled) << held;
        EXPECT_FALSE(BarShown()) << held;
        EXPECT_TRUE(ball->playerTrailParticleSystem->isPlaying()) << held;
        EXPECT_FALSE(ball->comboParticleSystem->isPlaying()) << held;
        EXPECT_LE(ball->comboTimer, 0) << held;
        ball->mouseDown = false;
    }
}

TEST_F(FireModeTest, WhileFillingHoldingKeepsTheBarAndLiftingDrainsIt)
{
    StartLevel(std::string(20, '.'));
    SmashPlatforms(6);  // four counted: 0.2
    ASSERT_NEAR(ball->comboTimer, 0.2f, 1e-5f);
    ball->MouseUp();
    Steps(3);  // the drop in flight lands; the bar drains from the release on
    const float landed = ball->comboTimer;
    Steps(25);  // 0.5 s: a fifth of the bar
    EXPECT_NEAR(ball->comboTimer, landed - 0.2f, 1e-4f);

    ball->comboTimer = 0.5f;
    ball->mouseDown = true;  // held with no drop: the bar stays
    Steps(25);
    EXPECT_FLOAT_EQ(ball->comboTimer, 0.5f);
    ball->mouseDown = false;
}

TEST_F(FireModeTest, ANewPressNeedsMoreThanTheStartCountAgainBeforeAdding)
{
    StartLevel(std::string(30, '.'));
    SmashPlatforms(4);
    ball->MouseUp();
    Steps(3);
    const float before = ball->comboTimer;
    SmashPlatforms(2);
    EXPECT_FLOAT_EQ(ball->comboTimer, before);  // held while filling: kept, nothing added
    SmashPlatforms(1);
    EXPECT_FLOAT_EQ(ball->comboTimer, before + 0.05f);
}

TEST_F(FireModeTest, TheWarningShowsOnlyWhileHeldAtOrBelowAFifthAndStaysAfterALift)
{
    StartLevel("..");
    ball->isComboEnabled = true;
    ball->isComboReached = true;
    ball->comboTimer = 0.3f;
    Steps(20);  // not held: drains to about 0.14 without a warning
    EXPECT_FALSE(WarningShown());

    ball->comboTimer = 0.3f;
    ball->mouseDown = true;
    Steps(5);
    EXPECT_FALSE(WarningShown());
    Steps(10);
    EXPECT_TRUE(WarningShown());
    ball->mouseDown = false;
    Steps(2);
    EXPECT_TRUE(WarningShown());
}

TEST_F(FireModeTest, FireModeEndingWhileHeldStartsThePressCountAgainAndObstaclesKillAgain)
{
    StartLevel(".o.....");
    ball->MouseDown();  // the first drop is in flight
    ball->isComboEnabled = true;
    ball->isComboReached = true;
    ball->comboTimer = 0.005f;
    Steps(1);  // spent while held
    EXPECT_FALSE(ball->isComboReached);
    EXPECT_EQ(ball->destructInARow, 0);

    StepUntil([&] { return flow.deaths > 0; }, 40);
    // Only the drop in flight counts for the press now: the obstacle below is deadly once the grace time is up.
    EXPECT_EQ(flow.deaths, 1);
    EXPECT_EQ(flow.score, 1);
    EXPECT_EQ(ball->destructInARow, 1);
}

TEST_F(FireModeTest, OneRequiredPlatformStartsFireModeWithTheFirstCountedOne)
{
    ball->comboRequireColums = 1;
    ball->comboTimePerDestruct = 1.0f;
    StartLevel(std::string(10, '.'));
    SmashPlatforms(3);
    EXPECT_TRUE(ball->isComboReached);
}

TEST_F(FireModeTest, DeathWhileFillingHidesTheBarAndTheNextResetClearsIt)
{
    StartLevel(".....o...");
    ball->MouseDown();
    StepUntil([&] { return flow.deaths > 0; });
    EXPECT_FALSE(BarShown());
    EXPECT_TRUE(ball->isComboEnabled);

    ball->ResetPlayer();
    EXPECT_FALSE(ball->isComboEnabled);
    EXPECT_FALSE(ball->isComboReached);
    EXPECT_FLOAT_EQ(ball->comboTimer, 0);
    EXPECT_FALSE(WarningShown());
}

TEST_F(FireModeTest, AWinHidesTheBarAndPutsTheTrailBack)
{
    ball->comboStartColums = 0;
    ball->comboRequireColums = 1;
    ball->comboTimePerDestruct = 1;
    StartLevel("...");
    ball->MouseDown();
    Steps(30);
    EXPECT_EQ(flow.wins, 1);
    EXPECT_FALSE(BarShown());
    EXPECT_TRUE(ball->playerTrailParticleSystem->isPlaying());
    EXPECT_FALSE(ball->comboParticleSystem->isPlaying());
}

}  // namespace
