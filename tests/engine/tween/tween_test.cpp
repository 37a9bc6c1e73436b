// Single tweens: values over time, easing, delays, loops, update types, settings.
#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "tween_fixture.h"

using engine::Ease;
using engine::LoopType;
using engine::Quaternion;
using engine::TweenHandle;
using engine::UpdateType;
using engine::Vector3;
using tweentest::Thing;

namespace {

class Tween : public tweentest::TweenTest {};

// Gives the angle in degrees, from 0 to 180, that turns one rotation into the other. The dot
// product is the cosine of half that angle. fabs is needed because q and -q are the same rotation,
// and fmin because rounding can push the dot product above 1, where acos gives NaN.
float AngleBetween(const Quaternion& a, const Quaternion& b)
{
    const float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return glm::degrees(2.0f * std::acos(std::fmin(1.0f, d)));
}

TEST_F(Tween, ByDefaultAValueEasesOutQuadraticallyAndEndsExactlyOnItsEnd)
{
    float value = 0.1f;
    TweenOf(value, 0.7f, 1.0f);
    const std::vector<std::pair<float, float>> timeline
        = {{0.25f, 0.1f + 0.6f * 0.4375f}, {0.5f, 0.1f + 0.6f * 0.75f}, {0.75f, 0.1f + 0.6f * 0.9375f}};
    float now = 0;
    for (auto [time, expected] : timeline) {
        // The table holds absolute times while Frame takes a step, hence the difference from the
        // previous entry.
        Frame(time - now);
        now = time;
        EXPECT_NEAR(value, expected, 1e-5f) << "at " << time << " s";
    }
    Frame(0.25f);
    // An exact comparison on purpose: the last step has to write the end itself, not an
    // interpolation that lands near it.
    EXPECT_EQ(value, 0.7f);
}

// InBack is t^2 (2.70158 t - 1.70158), negative for small t. At t = 0.4 it is about -0.099, and
// times the change of 0.4 that puts x near 0.96, below its start.
TEST_F(Tween, ABackInScalePulseDipsFirstThenReachesItsTargetOnTheStepThatPassesItsEnd)
{
    Vector3 scale(1, 1, 1);
    TweenOf(scale, Vector3(1.4f, 1, 1.4f), 0.15f).SetEase(Ease::InBack).SetUpdate(UpdateType::Fixed);
    FixedSteps(3);  // 0.06 s: t = 0.4
    EXPECT_NEAR(scale.x, 1.0f + 0.4f * (0.16f * (2.70158f * 0.4f - 1.70158f)), 1e-5f);
    EXPECT_LT(scale.x, 1.0f);
    EXPECT_EQ(scale.y, 1.0f);
    FixedSteps(4);  // 0.14 s
    EXPECT_LT(scale.x, 1.4f);
    // The eighth step passes 0.15 s, and the overshoot in time must not carry the scale beyond its
    // target.
    FixedSteps(1);  // 0.16 s
    EXPECT_EQ(scale, Vector3(1.4f, 1, 1.4f));
}

// 0.3 s is fifteen steps of 0.02 s, but adding 0.02f fifteen times need not give exactly 0.3f. The
// tween still has to finish on the fifteenth step and not need a sixteenth.
TEST_F(Tween, ATweenWhoseLengthIsAWholeNumberOfStepsEndsOnItsLastStepDespiteRounding)
{
    float value = 0;
    bool done = false;
    TweenOf(value, 1.0f, 0.3f).SetUpdate(UpdateType::Fixed).OnComplete([&] { done = true; });
    FixedSteps(15);
    EXPECT_TRUE(done);
    EXPECT_EQ(value, 1.0f);
}

// After 0.75 s, 0.5 s went to the delay and 0.25 s to the tween. Starting from 4 that gives 5.5; a
// start read at creation would give 2.5.
TEST_F(Tween, TheStartValueIsReadWhenTheTweenStartsNotWhenItIsMade)
{
    float value = 0;
    TweenOf(value, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    value = 4;  // changed after the tween was made
    Frame(0.4f);
    EXPECT_EQ(value, 4.0f) << "nothing is written during the delay";
    Frame(0.35f);  // 0.25 s into the tween
    EXPECT_NEAR(value, 4.0f + 6.0f * 0.25f, 1e-5f);
}

// One frame of 0.7 s uses up the 0.2 s delay and hands the other 0.5 s to the tween, so x does not
// lag by a frame after a delay.
TEST_F(Tween, TimeLeftOverFromTheDelayCountsTowardsTheTween)
{
    float value = 0;
    TweenOf(value, 1.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.2f);
    Frame(0.7f);
    EXPECT_NEAR(value, 0.5f, 1e-5f);
}

// At 1.5 s the second lap is half done. Restart runs 0 to 1 again, giving 0.5. Incremental starts
// that lap where the first ended, giving 1.5, and reaches 3 after three laps. Yoyo runs the second
// lap backwards, and its third goes forwards to end on 1.
TEST_F(Tween, LoopsRestartContinueOrGoBackAndForth)
{
    struct Case {
        LoopType type;
        float atOneAndAHalf;
        float atEnd;
    };
    for (const Case& c : {Case{LoopType::Restart, 0.5f, 1.0f}, Case{LoopType::Incremental, 1.5f, 3.0f},
             Case{LoopType::Yoyo, 0.5f, 1.0f}}) {
        float value = 0;
        TweenHandle t = TweenOf(value, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(3, c.type);
        Frame(1.5f);
        EXPECT_NEAR(value, c.atOneAndAHalf, 1e-5f) << static_cast<int>(c.type);
        EXPECT_EQ(t.CompletedLoops(), 1);
        Frame(1.5f);
        EXPECT_FLOAT_EQ(value, c.atEnd) << static_cast<int>(c.type);
        EXPECT_FALSE(t.IsActive());
    }
}

// The way out takes 0.5 s and the way back as long, so 0.75 s is on the return and 1.25 s is past
// the end. The final value is the start, 2, not the end given to the tween.
TEST_F(Tween, AnEvenNumberOfYoyoLoopsEndsBackAtTheStart)
{
    float value = 2;
    TweenOf(value, 5.0f, 0.5f).SetLoops(2, LoopType::Yoyo);
    Frame(0.75f);
    EXPECT_GT(value, 2.0f);
    Frame(0.5f);
    EXPECT_EQ(value, 2.0f);
}

// -180 degrees in 3.75 s is -48 degrees per second, so 10 s give -480. That lies in the third
// cycle, and since there is no last loop to go to, Complete stops at the end of that cycle: 3 x
// -180 = -540.
TEST_F(Tween, AnEndlessLoopRunsUntilKilledAndCompletingItEndsItsCurrentCycle)
{
    float angle = 0;
    TweenHandle t
        = TweenOf(angle, -180.0f, 3.75f).SetEase(Ease::Linear).SetLoops(engine::kInfiniteLoops, LoopType::Incremental);
    Frames(100, 0.1f);  // 10 s: two whole turns of -180 and a part
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_NEAR(angle, -48.0f * 10.0f, 1e-2f) << "constant speed of 48 degrees per second";
    t.Complete();
    EXPECT_FLOAT_EQ(angle, -540.0f);
    EXPECT_FALSE(t.IsActive());
}

// Each Update call names one update type and advances the tweens of that type. Ten physics steps
// are 0.2 s and leave the frame tween at 0.5.
TEST_F(Tween, FixedTweensMoveOnlyInThePhysicsStepAndNormalOnesOnlyInTheFrame)
{
    float fixed = 0, normal = 0;
    TweenOf(fixed, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(UpdateType::Fixed);
    TweenOf(normal, 1.0f, 1.0f).SetEase(Ease::Linear);
    Frame(0.5f);
    EXPECT_EQ(fixed, 0.0f);
    EXPECT_NEAR(normal, 0.5f, 1e-6f);
    FixedSteps(10);
    EXPECT_NEAR(fixed, 0.2f, 1e-5f);
    EXPECT_NEAR(normal, 0.5f, 1e-6f);
}

// SetUpdate(true) selects the second time argument of Update, the unscaled one. The first is 0
// here, as when the game is paused, so the scaled tween stays put.
TEST_F(Tween, UnscaledTweensKeepMovingWhileTheGameClockIsPaused)
{
    float unscaled = 0, scaled = 0;
    TweenOf(unscaled, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    TweenOf(scaled, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tweens().Update(UpdateType::Normal, 0.0f, 0.25f);  // time scale 0
    EXPECT_NEAR(unscaled, 0.25f, 1e-6f);
    EXPECT_EQ(scaled, 0.0f);
}

TEST_F(Tween, WithAutoKillOffACompletedTweenStaysToBePolledUntilKilled)
{
    float height = 3;
    int completions = 0;
    TweenHandle drop = TweenOf(height, 2.5f, 0.2f).SetAutoKill(false).OnComplete([&] { ++completions; });
    // These steps add up to 0.4 s, twice the tween's length, so they would complete it if they
    // counted.
    FixedSteps(20);  // physics steps do not move a normal tween
    Frame(0.1f);
    EXPECT_FALSE(drop.IsComplete());
    Frame(0.1f);
    EXPECT_TRUE(drop.IsComplete());
    EXPECT_TRUE(drop.IsActive());
    EXPECT_EQ(Tweens().ActiveTweens(), 1);
    // A finished tween that is kept alive must not report its completion again on later frames.
    Frames(5, 0.1f);
    EXPECT_EQ(completions, 1);
    drop.Kill();
    EXPECT_FALSE(drop.IsActive());
    // After Kill the handle no longer says complete, so code that polls IsComplete has to read it
    // before killing.
    EXPECT_FALSE(drop.IsComplete());
    EXPECT_EQ(Tweens().ActiveTweens(), 0);
}

// The default ease gives 7 x 0.4375 = 3.06, then 5.25, 6.56 and 7, and floor makes 3, 5, 6, 7. A
// callback run before the write would see 0 first.
TEST_F(Tween, OnUpdateRunsAfterEveryStepWithTheNewValueWritten)
{
    float value = 0;
    std::vector<float> seen;
    TweenOf(value, 7.0f, 1.0f).OnUpdate([&] { seen.push_back(std::floor(value)); });
    Frames(4, 0.25f);
    EXPECT_EQ(seen, (std::vector<float>{3, 5, 6, 7}));
}

TEST_F(Tween, SnappingWritesWholeUnitsAndIsOffByDefault)
{
    float plain = 0, snapped = 0;
    TweenOf(plain, 10.0f, 1.0f).SetEase(Ease::Linear);
    TweenOf(snapped, 10.0f, 1.0f).SetEase(Ease::Linear).SetSnapping(true);
    Frame(0.33f);
    EXPECT_NEAR(plain, 3.3f, 1e-5f);
    EXPECT_EQ(snapped, 3.0f);
}

TEST_F(Tween, ARelativeEndIsAnOffsetFromTheStart)
{
    Vector3 p(1, 2, 3);
    TweenOf(p, Vector3(0, 10, 0), 0.5f).SetRelative();
    Frame(1.0f);
    EXPECT_EQ(p, Vector3(1, 12, 3));
}

// From 10 to 350 degrees the short way is 20 degrees back through 0, which is where the half-way
// check looks. The long way would pass 180.
TEST_F(Tween, RotationsTakeTheShortWayToTheirEnd)
{
    Quaternion q = engine::EulerDegrees(0, 10, 0);
    TweenOf(q, engine::EulerDegrees(0, 350, 0), 1.0f).SetEase(Ease::Linear);
    Frame(0.5f);
    EXPECT_LT(AngleBetween(q, engine::EulerDegrees(0, 0, 0)), 0.01f);
    Frame(0.5f);
    EXPECT_LT(AngleBetween(q, engine::EulerDegrees(0, 350, 0)), 0.01f);
}

// Two turns share one getter and setter. Each must apply just its own change to the current
// rotation; writing absolute values would let one overwrite the other. The sum is 30 + 90 + 45 =
// 165 degrees.
TEST_F(Tween, RotateByTurnsRelativeToTheCurrentRotationAndCombinesWithAnotherTurn)
{
    Thing thing;
    thing.rotation = engine::EulerDegrees(0, 30, 0);
    auto get = [&thing] { return thing.rotation; };
    auto set = [&thing](const Quaternion& q) { thing.rotation = q; };
    Tweens().RotateBy(&thing, get, set, Vector3(0, 90, 0), 1.0f);
    Tweens().RotateBy(&thing, get, set, Vector3(0, 45, 0), 0.5f).SetEase(Ease::InBack);
    Frames(3, 0.4f);
    EXPECT_LT(AngleBetween(thing.rotation, engine::EulerDegrees(0, 165, 0)), 0.01f);
}

// A full turn starts and ends in the same orientation, so only the half-way check, at 180 degrees,
// can tell that it turned at all.
TEST_F(Tween, RotateByMakesAFullTurnButNeverMoreThanOne)
{
    Quaternion full(1, 0, 0, 0), twice(1, 0, 0, 0);
    Tweens()
        .RotateBy(
            nullptr, [&] { return full; }, [&](const Quaternion& q) { full = q; }, Vector3(0, 360, 0), 1.0f)
        .SetEase(Ease::Linear);
    Tweens()
        .RotateBy(
            nullptr, [&] { return twice; }, [&](const Quaternion& q) { twice = q; }, Vector3(0, 720, 0), 1.0f)
        .SetEase(Ease::Linear);
    Frame(0.5f);
    EXPECT_LT(AngleBetween(full, engine::EulerDegrees(0, 180, 0)), 0.01f) << "half of a full turn";
    EXPECT_LT(AngleBetween(twice, Quaternion(1, 0, 0, 0)), 0.01f) << "two turns reduce to none";
    Frame(0.5f);
    EXPECT_LT(AngleBetween(full, Quaternion(1, 0, 0, 0)), 0.01f);
}

// 216000 frames of 1/60 s let rounding errors pile up in both the clock and the rotation. The
// expected angle therefore comes from the tween's own Elapsed, at -48 degrees per second, so the
// test measures whether the rotation agrees with that clock.
TEST_F(Tween, AnEndlessTurnStaysOnTimeAfterAnHourOfFrames)
{
    Quaternion flash(1, 0, 0, 0);
    TweenHandle spin
        = Tweens()
              .RotateBy(
                  nullptr, [&] { return flash; }, [&](const Quaternion& q) { flash = q; }, Vector3(0, 0, -180), 3.75f)
              .SetEase(Ease::Linear)
              .SetLoops(engine::kInfiniteLoops, LoopType::Incremental);
    Frames(60 * 60 * 60, 1.0f / 60.0f);
    // fmod takes off whole turns and keeps the sign, which leaves an angle between -360 and 0.
    const float turned = std::fmod(-48.0f * spin.Elapsed(), 360.0f);
    EXPECT_LT(AngleBetween(flash, engine::EulerDegrees(0, 0, turned)), 0.1f);
}

TEST_F(Tween, AShakeStaysWithinItsStrengthInThePlaneAndEndsExactlyWhereItStarted)
{
    // A fixed seed makes the movement repeatable, which the lower limit on furthest below relies
    // on.
    engine::Random::InitState(5);
    Vector3 p(100, 50, -2);
    const Vector3 rest = p;
    TweenHandle shake = Tweens().Shake(
        nullptr, [&] { return p; }, [&](const Vector3& v) { p = v; }, 0.45f, 18.0f);
    float furthest = 0;
    // 22 frames are 0.44 s, the last moment before the 0.45 s are over. The next frame ends the
    // shake and must put p back exactly.
    for (int i = 0; i < 22; ++i) {
        Frame(0.02f);
        furthest = std::fmax(furthest, glm::length(p - rest));
        EXPECT_LE(glm::length(p - rest), 18.0f + 1e-3f);
        EXPECT_EQ(p.z, rest.z);
    }
    EXPECT_GT(furthest, 5.0f) << "it does shake";
    Frame(0.02f);
    EXPECT_FALSE(shake.IsActive());
    EXPECT_EQ(p, rest);
}

// The same seed must give the same offset and another seed a different one, so a shake draws its
// numbers from engine::Random.
TEST_F(Tween, ShakesFollowTheSharedRandomStream)
{
    auto run = [this](int64_t seed) {
        engine::Random::InitState(seed);
        engine::Vector2 p(0, 0);
        Tweens().Shake(
            nullptr, [&] { return p; }, [&](const engine::Vector2& v) { p = v; }, 1.0f, 3.0f);
        Frame(0.13f);
        // The shake is still running at 0.13 s and its setter refers to the local p, so the
        // manager is reset before p goes out of scope.
        engine::TweenManager::ResetInstance();
        return p;
    };
    EXPECT_EQ(run(1), run(1));
    EXPECT_NE(run(1), run(2));
}

// By adds the change since its last step, so outside moves survive: 2 - 0.5 + 10 = 11.5. A tween
// to an absolute value would wipe out the 10.
TEST_F(Tween, ByAddsItsChangeOnTopOfWhateverElseMovesTheValue)
{
    float x = 0;
    auto get = [&] { return x; };
    auto set = [&](float v) { x = v; };
    Tweens().By(nullptr, get, set, 2.0f, 1.0f);
    Tweens().By(nullptr, get, set, -0.5f, 0.5f);
    Frame(0.3f);
    x += 10;  // someone else moves it too
    Frames(3, 0.3f);
    EXPECT_NEAR(x, 11.5f, 1e-5f);
}

// OnUpdate throws on both steps. The exception must not leave Update, and the tween still reaches
// its end and is removed.
TEST_F(Tween, ACallbackThatThrowsIsLoggedAndTheTweenCarriesOn)
{
    engine::LogCapture log;
    float value = 0;
    TweenHandle t = TweenOf(value, 1.0f, 1.0f).OnUpdate([] { throw std::runtime_error("label gone"); });
    Frames(2, 0.6f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(log.Contains("label gone"));
}

// Duration counts the loops, 3 x 0.5 s, but not the delay; passing false gives a single loop.
// Elapsed likewise starts after the delay: 1.2 - 1.0 = 0.2.
TEST_F(Tween, DurationAndElapsedReportTheTimeline)
{
    float value = 0;
    TweenHandle t = TweenOf(value, 1.0f, 0.5f).SetLoops(3).SetDelay(1.0f);
    EXPECT_FLOAT_EQ(t.Duration(), 1.5f);
    EXPECT_FLOAT_EQ(t.Duration(false), 0.5f);
    Frame(1.2f);
    EXPECT_NEAR(t.Elapsed(), 0.2f, 1e-6f);
    EXPECT_TRUE(t.IsPlaying());
}

}  // namespace
