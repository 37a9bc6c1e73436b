// The ball played through presses, releases and the frame loop.
#include <gtest/gtest.h>

#include "ball_play_fixture.h"
#include "engine/tween/tween_manager.h"

namespace {

using Zorbel::Platform;

// Plays the ball through presses, releases and time steps, and checks the outcome in the score,
// death and win counters, the recorded sounds and vibrations, and the ball's height. Levels are
// strings read from the top down, where a dot is a breakable platform and an o an obstacle. A
// press starts a drop and a routine that keeps smashing while held. An obstacle kills at once when
// the press starts over it, but only after a grace time when the ball reaches it during a press.
// Most step counts rest on a drop taking three steps.
class PlayerControllerTest : public balltest::BallPlayTest {
protected:
    // Pulses running on a platform (each pulse is one tween tagged with it at a time).
    static int PulsesOn(const Platform* platform)
    {
        // Counting has a side effect: Complete finishes the tweens it counts, so a test should ask
        // once, while the pulse is running.
        return engine::TweenManager::Instance().Complete(platform->InstanceId());
    }
};

TEST_F(PlayerControllerTest, InitPutsTheBallOnTheTopPlatformWaitingForTheFirstTouch)
{
    StartLevel("....");
    // Platforms stand half a unit apart, so the top one of four is at 3 * 0.5 = 1.5.
    EXPECT_FLOAT_EQ(BallY(), 1.5f + ball->playerOffset);
    EXPECT_FALSE(ball->isGameStarted);
    EXPECT_TRUE(ball->isEnabled);
    EXPECT_TRUE(BallShown());
}

TEST_F(PlayerControllerTest, APressOverAnObstacleDiesAtOnce)
{
    StartLevel("o...");
    Platform* top = tower->NextPlatform();
    const float y = BallY();

    ball->MouseDown();

    EXPECT_EQ(flow.deaths, 1);
    EXPECT_FALSE(ball->isEnabled);
    EXPECT_FALSE(ball->mouseDown);
    EXPECT_FALSE(BallShown());
    EXPECT_TRUE(ball->playerDestructedModel->activeSelf());
    EXPECT_EQ(Plays("sGameOver"), 1);
    EXPECT_EQ(PulsesOn(top), 1);
    EXPECT_FLOAT_EQ(BallY(), y);  // no drop
    EXPECT_EQ(flow.score, 0);

    // A full second more must add no second death or sound, and must leave all four platforms in
    // the queue.
    Steps(50);
    EXPECT_EQ(flow.deaths, 1);
    EXPECT_EQ(Plays("sGameOver"), 1);
    EXPECT_EQ(tower->PlatformsQueueCount(), 4);
}

TEST_F(PlayerControllerTest, ADropTakesTheBallToRestAboveTheNextPlatformAndScores)
{
    StartLevel("....");
    ball->MouseDown();
    ball->MouseUp();  // the drop already started goes on
    // Ten steps are room for three drops, so a release that failed to stop the smashing would show
    // as a score above 1.
    Steps(10);

    EXPECT_EQ(flow.score, 1);
    EXPECT_EQ(destroyedEvents, 1);
    EXPECT_EQ(TopIndex(), 2);
    EXPECT_NEAR(BallY(), 1.0f + ball->playerOffset, 1e-5f);
    EXPECT_TRUE(ball->isEnabled);
}

TEST_F(PlayerControllerTest, HoldingSmashesOnePlatformPerDrop)
{
    StartLevel("......");
    ball->MouseDown();
    // The first drop starts with the press; each takes playerFallTime (0.05 s: three steps).
    Steps(3);
    EXPECT_EQ(flow.score, 1);
    // A drop of 0.05 s is 2.5 steps of 0.02 s, so it completes on the third step and the next one
    // starts from there.
    Steps(3);
    EXPECT_EQ(flow.score, 2);
}

struct GraceCase {
    int stepsHeld;  // after the ball reached the obstacle
    bool survives;
};

class GraceTimeTest : public PlayerControllerTest, public testing::WithParamInterface<GraceCase> {};

TEST_P(GraceTimeTest, AReleaseWithinTheGraceTimeSurvives)
{
    StartLevel(".o..");
    ball->MouseDown();
    Steps(3);  // the first platform broke; the obstacle platform is next
    ASSERT_EQ(flow.score, 1);
    ASSERT_TRUE(ball->isEnabled);

    // The timer stands at 0.05 - 0.02 = 0.03 s here. One step held leaves 0.01 s, so a release
    // still saves the ball; a second step takes it below zero.
    Steps(GetParam().stepsHeld);
    ball->MouseUp();
    // Runs well past the grace time, so a timer that went on after the release would still kill
    // the ball and fail the surviving cases.
    Steps(20);

    EXPECT_EQ(ball->isEnabled, GetParam().survives);
    EXPECT_EQ(flow.deaths, GetParam().survives ? 0 : 1);
    EXPECT_EQ(flow.score, 1);
    if (GetParam().survives) {
        EXPECT_NEAR(BallY(), 1.0f + ball->playerOffset, 1e-5f);  // resting above the obstacle platform
        EXPECT_EQ(TopIndex(), 2);
    }
}

// playerSafeTime 0.05 s in steps of 0.02 s: the timer counts down after the step that
// reached the obstacle and the next two; it is spent after the second step held.
INSTANTIATE_TEST_SUITE_P(GraceCases, GraceTimeTest,
    testing::Values(GraceCase{0, true}, GraceCase{1, true}, GraceCase{2, false}, GraceCase{10, false}));

TEST_F(PlayerControllerTest, ASecondFingerIsIgnoredAndTheFirstReleaseEndsSmashing)
{
    StartLevel("......");
    int downs = 0;
    ball->onPlayerDown.Add([&](bool down) { downs += down ? 1 : 0; });
    ball->MouseDown();
    // Kept to show that the second press leaves the same routine in place, and that this routine
    // ends after the release.
    const engine::RoutineHandle first = ball->jumpRoutine;
    ball->MouseDown();

    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ball->jumpRoutine, first);

    ball->MouseUp();
    Steps(20);
    // Presses are not counted up: after two presses a single release ends the smashing, and only
    // the drop already in flight scores.
    EXPECT_EQ(flow.score, 1);
    EXPECT_FALSE(first.IsRunning());
}

TEST_F(PlayerControllerTest, TheFirstPressOfALevelStartsTheGameOnce)
{
    StartLevel("......");
    int started = 0;
    ball->onGameStarted.Add([&] { ++started; });
    ball->MouseDown();
    ball->MouseUp();
    // Lets the first drop land, so the second press is a new one in a game that is already
    // running.
    Steps(5);
    ball->MouseDown();
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(ball->IsGameStarted());
}

TEST_F(PlayerControllerTest, TheLastPlatformWinsExactlyOnce)
{
    StartLevel("...");
    ball->MouseDown();
    StepUntil([&] { return flow.wins > 0; });
    // Taken at the win, to show that neither the passing time nor the later press moves the ball
    // again.
    const float y = BallY();
    Steps(30);
    ball->MouseDown();
    Steps(30);

    EXPECT_EQ(flow.wins, 1);
    EXPECT_EQ(flow.score, 3);
    EXPECT_EQ(flow.deaths, 0);
    EXPECT_FALSE(ball->isEnabled);
    EXPECT_FALSE(ball->comboObject->activeSelf());
    EXPECT_EQ(tower->NextPlatform(), nullptr);
    EXPECT_FLOAT_EQ(BallY(), y);
}

TEST_F(PlayerControllerTest, AWinReachedByADropThatCompletesAfterTheReleaseStillCounts)
{
    StartLevel(".");
    ball->MouseDown();
    // The press is over before the only platform breaks, so the win has to come from the drop
    // completing, not from the button being held.
    ball->MouseUp();
    Steps(5);
    EXPECT_EQ(flow.wins, 1);
    EXPECT_EQ(flow.score, 1);
}

struct FeedbackCase {
    int platformsBeforeRelease;  // broken in the press before it was lifted
    bool feedback;
};

class ObstacleFeedbackTest : public PlayerControllerTest, public testing::WithParamInterface<FeedbackCase> {};

TEST_P(ObstacleFeedbackTest, LandingOnAnObstacleAfterALongSmashBumps)
{
    const int n = GetParam().platformsBeforeRelease;
    // n breakable platforms, then an obstacle.
    StartLevel(std::string(static_cast<size_t>(n), '.') + "o..");
    ball->MouseDown();
    // Lift during the n-th drop.
    Steps(3 * (n - 1) + 1);
    // For n = 4 the release comes after 3 * 3 + 1 = 10 steps: three platforms are broken and the
    // fourth drop is one step in. That drop still completes, which brings the score to n.
    ball->MouseUp();
    Steps(20);
    Platform* obstacle = tower->NextPlatform();

    EXPECT_EQ(flow.score, n);
    EXPECT_EQ(flow.deaths, 0);
    // The bump needs at least two platforms broken in the press, so n = 1 expects neither
    // vibration nor sound.
    EXPECT_EQ(Vibrations(70), GetParam().feedback ? 1 : 0);
    EXPECT_EQ(Plays("sPlatBounce"), GetParam().feedback ? 1 : 0);
    // Once the bump has played out, the platform must not be left smaller than its full size; the
    // margin only absorbs rounding.
    EXPECT_GE(obstacle->transform()->LocalScale().x, 1.0f - 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(FeedbackCases, ObstacleFeedbackTest,
    testing::Values(FeedbackCase{1, false}, FeedbackCase{2, true}, FeedbackCase{4, true}));

TEST_F(PlayerControllerTest, AReleaseDuringTheGraceTimeAfterALongSmashBumpsOnce)
{
    StartLevel("..o..");
    ball->MouseDown();
    Steps(6);  // two platforms broke; the obstacle is below
    ASSERT_EQ(flow.score, 2);
    // No drop is in flight now and the grace timer is running, so the bump has to come from the
    // release itself.
    ball->MouseUp();
    Steps(10);
    EXPECT_EQ(Vibrations(70), 1);
    EXPECT_EQ(Plays("sPlatBounce"), 1);
    EXPECT_TRUE(ball->isEnabled);
}

TEST_F(PlayerControllerTest, WithVibrationOffNothingVibrates)
{
    Zorbel::ZorbelConfig::vibration = false;
    StartLevel("..o..");
    ball->MouseDown();
    Steps(6);
    ball->MouseUp();
    Steps(10);
    EXPECT_EQ(Zorbel::Vibration::RecordedCount(), 0);
    // The sound proves that the bump took place and that only its vibration was held back.
    EXPECT_EQ(Plays("sPlatBounce"), 1);
}

TEST_F(PlayerControllerTest, DropVibrationsComeAtMostOncePer60Milliseconds)
{
    // Drops of 0.03 s complete every second step (0.04 s apart).
    scene.resZorbel->projectData->playerFallTime = 0.03f;
    StartLevel("..........");
    ball->MouseDown();
    Steps(12);  // six drops
    ASSERT_EQ(flow.score, 6);
    // The drops end at 0.04, 0.08, 0.12, 0.16, 0.20 and 0.24 s. After the vibration at 0.04 s the
    // next one allowed is at 0.12 s, then at 0.20 s, which makes three.
    EXPECT_EQ(Vibrations(15), 3);
}

TEST_F(PlayerControllerTest, EveryDropVibratesWhenTheyComeSlowly)
{
    scene.resZorbel->projectData->playerFallTime = 0.07f;  // four steps: 0.08 s apart
    StartLevel("......");
    ball->MouseDown();
    Steps(16);
    ASSERT_EQ(flow.score, 4);
    // Drops 0.08 s apart are past the 60 ms limit, so none is held back.
    EXPECT_EQ(Vibrations(15), 4);
}

TEST_F(PlayerControllerTest, APressAndAReleaseRacingWithinOneDropRunOneRoutineAndOneDeath)
{
    StartLevel(".o...");
    ball->MouseDown();
    ball->MouseUp();
    ball->MouseDown();  // the first routine still waits for the drop
    const engine::RoutineHandle newest = ball->jumpRoutine;
    Steps(30);

    // The button stays down, so the ball still dies on the obstacle. Two routines acting on the
    // same drop would show as a second death, sound or point.
    EXPECT_EQ(flow.deaths, 1);
    EXPECT_EQ(Plays("sGameOver"), 1);
    EXPECT_EQ(flow.score, 1);
    EXPECT_FALSE(newest.IsRunning());
}

TEST_F(PlayerControllerTest, RacingPressesDuringAGraceTimerRunOneDeath)
{
    StartLevel("..o..");
    ball->MouseDown();
    Steps(6);
    ASSERT_EQ(flow.score, 2);
    // Within one step of the grace timer: the old routine has not seen the release yet.
    ball->MouseUp();
    ball->MouseDown();
    // At 0.6 s this is far beyond the grace time, so a second timer left running would have run
    // out and been counted too.
    Steps(30);
    EXPECT_EQ(flow.deaths, 1);
    EXPECT_EQ(Plays("sGameOver"), 1);
}

TEST_F(PlayerControllerTest, ManyRacingPressesWithinADropBreakEachPlatformOnce)
{
    StartLevel("........");
    ball->MouseDown();
    for (int i = 0; i < 5; ++i) {
        ball->MouseUp();
        ball->MouseDown();
    }
    Steps(3);
    // The extra presses must not speed up the smashing: one platform per three steps, as with a
    // single press.
    EXPECT_EQ(flow.score, 1);
    Steps(3);
    EXPECT_EQ(flow.score, 2);
    EXPECT_EQ(destroyedEvents, 2);
}

TEST_F(PlayerControllerTest, AfterAReviveTheNextPressOverTheObstacleDiesAtOnceAgain)
{
    StartLevel(".o..");
    ball->MouseDown();
    // The drop takes three steps and the grace time is spent two steps later, so the ball is dead
    // well before the tenth.
    Steps(10);
    ASSERT_EQ(flow.deaths, 1);

    ball->ResetPlayer();  // the revive
    EXPECT_TRUE(ball->isEnabled);
    EXPECT_TRUE(BallShown());
    // The reset keeps the game marked as started, as it continues the same level.
    EXPECT_TRUE(ball->isGameStarted);
    ball->MouseDown();

    // No step has run since the press: starting over an obstacle gives no grace time, even after a
    // revive.
    EXPECT_EQ(flow.deaths, 2);
    EXPECT_EQ(flow.score, 1);
}

// The expected pitch is 2 minus the value, with the value held to 0..1: 0.25 gives 1.75, -1 counts
// as 0 and gives 2, and 3 counts as 1 and gives 1.
struct PitchCase {
    float pitchValue;
    float pitch;
};

class DestructPitchTest : public PlayerControllerTest, public testing::WithParamInterface<PitchCase> {};

TEST_P(DestructPitchTest, TheBreakSoundRisesTowardsTheBottomOfTheTower)
{
    EXPECT_FLOAT_EQ(Zorbel::PlayerController::DestructPitch(GetParam().pitchValue), GetParam().pitch);
    Zorbel::PlayerController::PlayDestructSound(GetParam().pitchValue);
    ASSERT_EQ(Plays("sClipPlatDestruct"), 1);
    // back() needs a non-empty record, which the ASSERT above makes sure of.
    EXPECT_FLOAT_EQ(engine::Audio::Recorded().back().pitch, GetParam().pitch);
}

INSTANTIATE_TEST_SUITE_P(PitchCases, DestructPitchTest,
    testing::Values(PitchCase{-1, 2.0f}, PitchCase{0.25f, 1.75f}, PitchCase{3, 1.0f}, PitchCase{39.0f / 40, 1.025f}));

TEST_F(PlayerControllerTest, WithSoundMutedTheBreakSoundIsSilent)
{
    SoundMgr::MuteSound = true;
    Zorbel::PlayerController::PlayDestructSound(0.5f);
    // Muted means that no play is recorded at all, not one at zero volume.
    EXPECT_EQ(Plays("sClipPlatDestruct"), 0);
}

TEST_F(PlayerControllerTest, BreakingAPlatformPlaysItsSoundThroughTheTower)
{
    StartLevel("....");
    ball->MouseDown();
    Steps(3);
    ASSERT_EQ(Plays("sClipPlatDestruct"), 1);
    // The first break in a tower of four passes 3/4, so the pitch is 2 - 0.75 = 1.25.
    EXPECT_FLOAT_EQ(engine::Audio::Recorded().back().pitch, 2.0f - 3.0f / 4.0f);
}

}  // namespace
