// Sequences: the timeline of intervals, joins, inserts and callbacks, leftover
// time, end states, completion with and without the sequence's callbacks.
#include <string>
#include <vector>

#include "tween_fixture.h"

using engine::Ease;
using engine::TweenHandle;
using engine::Vector2;
using engine::Vector3;

namespace {

// Callbacks made by Note append to events, so the order of its entries is the order in which the
// callbacks ran. Tests compare the whole vector, which catches a missing, repeated or misplaced
// call alike.
class TweenSequence : public tweentest::TweenTest {
protected:
    std::vector<std::string> events;
    // The lambda keeps the pointer what, not a copy of the text, so pass a string literal or
    // something else that outlives the sequence. It also holds this; TearDown resets the manager
    // while the fixture still exists.
    engine::TweenCallback Note(const char* what)
    {
        return [this, what] { events.push_back(what); };
    }
};

// The win dialog's key flight: wait, place, shake, sound, then move and scale
// together, then land.
struct KeyFlight {
    Vector3 position{0, 0, 5};
    Vector3 scale{1, 1, 1};
    TweenHandle sequence;
};

// The timeline is 0 to 0.5 wait, 0.5 to 0.95 shake, then move and grow together from 0.95. Move
// ends at 1.63 and grow at 1.95, so "landed" must wait for grow although move was the appended
// tween.
TEST_F(TweenSequence, AKeyFlightRunsItsStepsAtTheirTimesAndEndsWhenTheLongerOfTwoJoinedTweensEnds)
{
    KeyFlight key;
    // Built before the shake has run, yet the move has to start from the position the shake leaves
    // behind, because a tween reads its start value when it starts.
    TweenHandle move = TweenOf(key.position, Vector3(40, 30, 5), 0.68f);
    TweenHandle grow = TweenOf(key.scale, Vector3(2, 2, 1), 1.0f);
    TweenHandle shake = Tweens().Shake(
        nullptr, [&] { return key.position; }, [&](const Vector3& v) { key.position = v; }, 0.45f, 18.0f);
    key.sequence = Tweens()
                       .Sequence()
                       .AppendInterval(0.5f)
                       .AppendCallback(Note("placed"))
                       .Append(shake)
                       .AppendCallback(Note("sound"))
                       .Append(move)
                       .Join(grow)
                       .AppendCallback(Note("landed"))
                       .OnComplete(Note("done"));
    // 0.5 + 0.45 + 1.0: the joined pair counts with its longer member, so the 0.68 s of the move
    // add nothing.
    EXPECT_FLOAT_EQ(key.sequence.Duration(), 1.95f);

    Frames(24, 0.02f);  // 0.48 s
    EXPECT_TRUE(events.empty());
    Frames(2, 0.02f);  // 0.52 s
    EXPECT_EQ(events, (std::vector<std::string>{"placed"}));
    Frames(23, 0.02f);  // 0.98 s: the shake is over and the move has begun from where it left the key
    EXPECT_EQ(events, (std::vector<std::string>{"placed", "sound"}));
    EXPECT_GT(key.position.x, 0.0f);
    EXPECT_LT(key.position.x, 40.0f);
    Frames(33, 0.02f);  // 1.64 s: the move has ended, the scale goes on
    EXPECT_EQ(key.position, Vector3(40, 30, 5));
    EXPECT_LT(key.scale.x, 2.0f);
    // 98 frames in total, just past the end at 1.95 s, so one frame has to finish the scale, run
    // "landed" and then the sequence's own OnComplete.
    Frames(16, 0.02f);  // 1.96 s
    EXPECT_EQ(key.scale, Vector3(2, 2, 1));
    EXPECT_EQ(events, (std::vector<std::string>{"placed", "sound", "landed", "done"}));
    EXPECT_FALSE(key.sequence.IsActive());
    EXPECT_FALSE(move.IsActive()) << "the sequence's tweens die with it";
    EXPECT_EQ(Tweens().ActiveTweens(), 0);
    EXPECT_EQ(Tweens().ActiveSequences(), 0);
}

// The first tween covers 0 to 0.3 s and the second 0.3 to 0.6 s on the same variable. A step that
// jumps over the boundary must still write the first end value before the callbacks and before the
// second tween reads its start.
TEST_F(TweenSequence, OneLongStepGivesEveryTweenItsEndStateInOrderAndPassesTheRestOfTheTimeOn)
{
    float x = 0;
    std::vector<float> seenByCallbacks;
    TweenHandle first = TweenOf(x, 1.0f, 0.3f).OnComplete([&] { seenByCallbacks.push_back(x); });
    TweenHandle second = TweenOf(x, 5.0f, 0.3f).SetEase(Ease::Linear);
    Tweens().Sequence().Append(first).AppendCallback([&] { seenByCallbacks.push_back(x); }).Append(second);
    Frame(0.4f);
    // Both entries are 1.0: the tween's OnComplete and the sequence callback each saw x before the
    // second tween changed it within the same frame.
    EXPECT_EQ(seenByCallbacks, (std::vector<float>{1.0f, 1.0f}));
    // 0.1 s of 0.3 s is a third of the way from 1 to 5, so x is 1 + 4/3. Dropping the leftover
    // time would leave x at 1.
    EXPECT_NEAR(x, 1.0f + 4.0f / 3.0f, 1e-5f) << "the second tween starts from the first one's end, 0.1 s in";
    Frame(10.0f);
    EXPECT_EQ(x, 5.0f);
}

// The later item is inserted first to show that the given time decides, not the order of the
// calls. The length is the latest end, 0.5 + 0.5 = 1.0 s.
TEST_F(TweenSequence, InsertAndInsertCallbackPlaceItemsAtGivenTimes)
{
    float a = 0, b = 0;
    TweenHandle seq = Tweens()
                          .Sequence()
                          .Insert(0.5f, TweenOf(a, 1.0f, 0.5f).SetEase(Ease::Linear))
                          .Insert(0.0f, TweenOf(b, 1.0f, 0.25f).SetEase(Ease::Linear))
                          .InsertCallback(0.25f, Note("quarter"));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    Frame(0.3f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"quarter"}));
    // Now at 0.75 s, which is 0.25 s into the 0.5 s tween of a.
    Frame(0.45f);
    EXPECT_NEAR(a, 0.5f, 1e-5f);
}

// The interval ends at 0.2 s but the joined tween ends at 0.4 s. Append continues from the later
// of the two, so b runs from 0.4 to 0.8 s and is half way at 0.6 s.
TEST_F(TweenSequence, AJoinedTweenStartsWithTheItemAddedBeforeIt)
{
    float a = 0, b = 0;
    Tweens()
        .Sequence()
        .AppendInterval(0.2f)
        .Join(TweenOf(a, 1.0f, 0.4f).SetEase(Ease::Linear))
        .Append(TweenOf(b, 1.0f, 0.4f).SetEase(Ease::Linear));
    Frame(0.4f);
    EXPECT_NEAR(a, 1.0f, 1e-6f) << "joined to the interval, it started at 0";
    EXPECT_NEAR(b, 0.0f, 1e-6f);
    Frame(0.2f);
    EXPECT_NEAR(b, 0.5f, 1e-5f);
}

// 39 frames make 0.78 s, just short of the wait, and ten more reach 0.98 s. The count staying at 1
// and the sequence being gone show that the frames after the end do not run the action again.
TEST_F(TweenSequence, ADelayedActionRunsOnceAfterItsWait)
{
    int runs = 0;
    Tweens().Sequence().AppendInterval(0.8f).AppendCallback([&] { ++runs; });
    Frames(39, 0.02f);
    EXPECT_EQ(runs, 0);
    Frames(10, 0.02f);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Tweens().ActiveSequences(), 0);
}

// At 0.2 s the fade in is still running and the callback at 0.5 s lies ahead. Complete jumps to
// the end: both tweens get their end values in order, so alpha finishes at 0 and not at 1.
TEST_F(TweenSequence, CompletingBringsEveryTweenToItsEndButSkipsTheSequencesOwnCallbacks)
{
    float alpha = 0;
    int started = 0, tweenDone = 0, sequenceDone = 0;
    TweenHandle fadeIn = TweenOf(alpha, 1.0f, 0.5f).OnComplete([&] { ++tweenDone; });
    TweenHandle fadeOut = TweenOf(alpha, 0.0f, 0.5f).OnComplete([&] { ++tweenDone; });
    TweenHandle transition
        = Tweens().Sequence().Append(fadeIn).AppendCallback([&] { ++started; }).Append(fadeOut).OnComplete([&] {
              ++sequenceDone;
          });
    Frame(0.2f);
    // Without the callbacks argument the AppendCallback item is passed over, while the OnComplete
    // of both tweens and of the sequence still run.
    transition.Complete();
    EXPECT_EQ(alpha, 0.0f);
    EXPECT_EQ(started, 0) << "the level is not started a second time by finishing an old transition";
    EXPECT_EQ(tweenDone, 2);
    EXPECT_EQ(sequenceDone, 1);
    EXPECT_FALSE(transition.IsActive());
}

// "first" sits at time 0 and has run by 0.5 s; "second" at 1 s and "third" at 2 s are pending.
// Passing true runs those two and does not repeat "first". The returned 1 is the number of matches
// for id 42.
TEST_F(TweenSequence, CompletingWithCallbacksRunsTheSequencesCallbacksNotYetReachedInOrder)
{
    Tweens()
        .Sequence()
        .AppendCallback(Note("first"))
        .AppendInterval(1.0f)
        .AppendCallback(Note("second"))
        .AppendInterval(1.0f)
        .AppendCallback(Note("third"))
        .SetId(42);
    Frame(0.5f);
    EXPECT_EQ(Tweens().Complete(42, true), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "second", "third"}));
}

// The kill comes at 0.1 s, inside the first 0.15 s tween. With completion the scale must go on to
// the last tween's end, 1.0, and not stop at the 1.05 of the tween that was running.
TEST_F(TweenSequence, AKillWithCompletionEndsTheValuesAndAPlainKillLeavesThemWhereTheyAre)
{
    for (bool complete : {false, true}) {
        Vector2 scale(0.6f, 0.6f);
        int entered = 0;
        TweenHandle seq = Tweens()
                              .Sequence()
                              .Append(TweenOf(scale, Vector2(1.05f, 1.05f), 0.15f))
                              .Append(TweenOf(scale, Vector2(1.0f, 1.0f), 0.1f))
                              .OnComplete([&] { ++entered; });
        Frame(0.1f);
        const Vector2 midway = scale;
        // The setters hold a reference to the scale of this loop pass, so the sequence has to be
        // gone before the pass ends.
        seq.Kill(complete);
        EXPECT_FALSE(seq.IsActive());
        EXPECT_EQ(scale, complete ? Vector2(1.0f, 1.0f) : midway);
        EXPECT_EQ(entered, complete ? 1 : 0);
        Frame(1.0f);
        EXPECT_EQ(scale, complete ? Vector2(1.0f, 1.0f) : midway) << "nothing moves after a kill";
    }
}

// At 1.5 s the second lap is half way from 0 to 10, giving 5. Had the lap read x afresh it would
// have started at 10 and stayed there, so the start value kept from the first lap matters.
TEST_F(TweenSequence, ALoopingSequenceRestartsItsTweensFromTheirFirstStartAndRunsItsCallbacksEachTime)
{
    float x = 0;
    int laps = 0;
    TweenHandle seq = Tweens()
                          .Sequence()
                          .Append(TweenOf(x, 10.0f, 1.0f).SetEase(Ease::Linear))
                          .AppendCallback([&] { ++laps; })
                          .SetLoops(3);
    Frame(1.5f);
    EXPECT_EQ(laps, 1);
    EXPECT_NEAR(x, 5.0f, 1e-5f);
    Frame(1.5f);
    EXPECT_EQ(laps, 3);
    EXPECT_EQ(x, 10.0f);
    EXPECT_FALSE(seq.IsActive());
}

// The inner sequence takes 2 x 0.5 s, and the delay of b counts as part of its slot, 0.5 + 0.5 s,
// for 2.0 s in all. Hence b moves from 1.5 to 2.0 s and is half way at 1.75 s.
TEST_F(TweenSequence, SequencesNestAndTheirDelaysAndLoopsShiftThemOnTheTimeline)
{
    float a = 0, b = 0;
    TweenHandle inner = Tweens().Sequence().Append(TweenOf(a, 1.0f, 0.5f).SetEase(Ease::Linear)).SetLoops(2);
    TweenHandle outer
        = Tweens().Sequence().Append(inner).Append(TweenOf(b, 1.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f));
    EXPECT_FLOAT_EQ(outer.Duration(), 2.0f);
    Frame(0.75f);
    EXPECT_NEAR(a, 0.5f, 1e-5f) << "second lap of the inner sequence";
    Frame(1.0f);  // 1.75 s
    EXPECT_EQ(a, 1.0f);
    EXPECT_NEAR(b, 0.5f, 1e-5f);
    Frame(0.25f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_FALSE(outer.IsActive());
}

// Neither the handle nor the id of an appended tween can kill it; the id lookup reports 0 kills.
// It then plays to its end, as removing it alone would leave a hole in the sequence's timeline.
TEST_F(TweenSequence, ATweenInsideASequenceIsControlledThroughItsSequenceOnly)
{
    float x = 0;
    TweenHandle t = TweenOf(x, 1.0f, 1.0f).SetId(7);
    TweenHandle seq = Tweens().Sequence().Append(t).SetId(8);
    t.Kill();
    EXPECT_EQ(Tweens().Kill(7), 0);
    EXPECT_TRUE(t.IsActive());
    Frame(1.0f);
    EXPECT_EQ(x, 1.0f);
    EXPECT_FALSE(seq.IsActive());
}

// Three cases are turned away: a tween that has already advanced, the sequence itself, and a tween
// offered after the sequence has ended. The first two leave the length at 0.
TEST_F(TweenSequence, ABuiltSequenceRefusesTweensThatAreNotNew)
{
    float x = 0;
    TweenHandle running = TweenOf(x, 1.0f, 1.0f);
    Frame(0.1f);
    TweenHandle seq = Tweens().Sequence();
    seq.Append(running).Append(seq);
    EXPECT_FLOAT_EQ(seq.Duration(), 0.0f);
    Frame(0.1f);
    TweenHandle late = TweenOf(x, 2.0f, 1.0f);
    seq.Append(late);  // the sequence is over by now
    EXPECT_FALSE(seq.IsActive()) << "an empty sequence completes at its first step";
    // A refused tween is not consumed: it stays active on its own.
    EXPECT_TRUE(late.IsActive());
}

}  // namespace
