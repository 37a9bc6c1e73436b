// Lifetime: killing and completing (by handle and by tag), destroyed targets,
// tweens killed or made inside callbacks, stale handles, capacity.
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "tween_fixture.h"

using engine::Ease;
using engine::TweenHandle;
using engine::Vector3;
using tweentest::Thing;

namespace {

// Tests here step time by hand with Frame, and the captured locals show what was written and which
// callbacks ran.
class TweenLifetime : public tweentest::TweenTest {
protected:
    // A tween of thing->value bound to thing; the setter writes through the raw pointer,
    // so a step after the thing is destroyed would be a use after free.
    static TweenHandle ValueOf(Thing* thing, float end, float duration)
    {
        // The first argument is what binds the tween: the manager watches it to learn that the
        // thing is gone before calling the getter or setter.
        return Tweens().To(
            thing, [thing] { return thing->value; }, [thing](float v) { thing->value = v; }, end, duration);
    }
};

TEST_F(TweenLifetime, KillingWithoutCompletionStopsWhereItIsAndRunsNoCallback)
{
    float value = 0;
    int completions = 0;
    TweenHandle t = TweenOf(value, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Frame(0.4f);
    t.Kill();
    Frame(1.0f);
    // Linear, so 0.4 s of 1 s gives 0.4; the second frame must add nothing.
    EXPECT_NEAR(value, 0.4f, 1e-6f);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tweens().ActiveTweens(), 0);
}

TEST_F(TweenLifetime, KillingWithCompletionWritesTheEndAndRunsOnComplete)
{
    float value = 0;
    int completions = 0;
    TweenHandle t = TweenOf(value, 1.0f, 1.0f).OnComplete([&] { ++completions; });
    t.Kill(true);
    EXPECT_EQ(value, 1.0f) << "even before its first step";
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenLifetime, KillByTagStopsEveryTweenOfThatOwnerAndNoOther)
{
    float a = 0, b = 0, other = 0;
    TweenOf(a, 1.0f, 1.0f).SetId(7);
    // The tag sits on the sequence, not on the tween inside it, which stops along with it.
    Tweens().Sequence().Append(TweenOf(b, 1.0f, 1.0f)).SetId(7);
    TweenOf(other, 1.0f, 1.0f).SetId(8);
    Frame(0.5f);
    // Remembered rather than written as a number, since the default ease is not linear.
    const float aHalf = a;
    // Two: the first tween and the sequence. The tween inside the sequence is not counted.
    EXPECT_EQ(Tweens().Kill(7), 2);
    Frame(1.0f);
    EXPECT_EQ(a, aHalf);
    EXPECT_LT(b, 1.0f);
    EXPECT_EQ(other, 1.0f);
    EXPECT_EQ(Tweens().Kill(7), 0) << "killing a tag with no tweens does nothing";
}

TEST_F(TweenLifetime, CompleteByTagEndsThemAndAutoKillRemovesThem)
{
    float a = 0, b = 5;
    int completions = 0;
    TweenOf(a, 1.0f, 1.0f).SetId(3).OnComplete([&] { ++completions; });
    // Still waiting out its delay when completed, yet it goes straight from 5 to its end.
    TweenOf(b, 0.0f, 2.0f).SetId(3).SetDelay(1.0f).OnComplete([&] { ++completions; });
    EXPECT_EQ(Tweens().Complete(3), 2);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(Tweens().ActiveTweens(), 0);
}

TEST_F(TweenLifetime, KillByTagWithCompletionRunsEachOnCompleteOnce)
{
    float a = 0;
    int completions = 0;
    // Without auto-kill, completing alone would leave the tween in the manager, so Kill itself has
    // to remove it.
    TweenOf(a, 1.0f, 1.0f).SetId(3).SetAutoKill(false).OnComplete([&] { ++completions; });
    EXPECT_EQ(Tweens().Kill(3, true), 1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(Tweens().ActiveTweens(), 0);
}

TEST_F(TweenLifetime, ATweenWhoseTargetIsDestroyedNeverTouchesItAgainAndIsKilledSilently)
{
    auto thing = std::make_unique<Thing>();
    int callbacks = 0;
    TweenHandle t = ValueOf(thing.get(), 1.0f, 1.0f).OnUpdate([&] { ++callbacks; }).OnComplete([&] { ++callbacks; });
    Frame(0.5f);
    // One update from the frame so far; the count must stay there once the thing is gone.
    EXPECT_EQ(callbacks, 1);
    thing.reset();
    Frames(3, 0.5f);  // under AddressSanitizer a write would show here
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tweens().ActiveTweens(), 0);
}

TEST_F(TweenLifetime, ATweenMadeForAnAlreadyDestroyedTargetIsKilledWithoutReadingIt)
{
    engine::Handle<Thing> gone;
    {
        Thing thing;
        // The handle outlives the thing, which is destroyed at the closing brace, before the tween
        // is made.
        gone = &thing;
    }
    bool read = false;
    TweenHandle t = Tweens().To(
        gone,
        [&] {
            // Reading the start value would already touch the target, so the getter must not run
            // either.
            read = true;
            return 0.0f;
        },
        [](float) {}, 1.0f, 1.0f);
    Frame(0.1f);
    EXPECT_FALSE(read);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenLifetime, InsideASequenceOnlyTheTweenOfTheDestroyedTargetIsDropped)
{
    auto thing = std::make_unique<Thing>();
    float other = 0;
    int landed = 0;
    TweenHandle seq = Tweens()
                          .Sequence()
                          .Append(ValueOf(thing.get(), 1.0f, 1.0f))
                          .Join(TweenOf(other, 1.0f, 1.0f))
                          .AppendCallback([&] { ++landed; });
    Frame(0.5f);
    thing.reset();
    // Now at 1.1 s, past the end of the joined tween and the callback after it. The sequence goes
    // on without the dropped tween.
    Frame(0.6f);
    EXPECT_EQ(other, 1.0f);
    EXPECT_EQ(landed, 1);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenLifetime, ASequenceBoundToADestroyedObjectIsKilledWithItsTweensAndCallbacks)
{
    auto dialog = std::make_unique<Thing>();
    int callbacks = 0;
    float x = 0;
    // Here the sequence itself is bound to the dialog. The tween on x has no destroyed target of
    // its own, but ends with the sequence that holds it.
    TweenHandle seq = Tweens()
                          .Sequence(dialog.get())
                          .Append(TweenOf(x, 1.0f, 1.0f))
                          .AppendCallback([&] { ++callbacks; })
                          .OnComplete([&] { ++callbacks; });
    Frame(0.5f);
    dialog.reset();
    // Enough time for both callbacks, had the sequence lived on.
    Frame(1.0f);
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(Tweens().ActiveTweens(), 0);
    EXPECT_EQ(Tweens().ActiveSequences(), 0);
}

TEST_F(TweenLifetime, ATweenKilledFromInsideItsOwnCallbackStopsAtOnce)
{
    float value = 0;
    int updates = 0, completions = 0;
    // Declared first because the callback captures it by reference and runs only after the
    // assignment below.
    TweenHandle self;
    self = TweenOf(value, 1.0f, 1.0f)
               .OnUpdate([&] {
                   // The second update is at 0.6 s; left alone, the tween would complete within
                   // the five frames, at 1.5 s.
                   if (++updates == 2) self.Kill();
               })
               .OnComplete([&] { ++completions; });
    Frames(5, 0.3f);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(self.IsActive());
}

TEST_F(TweenLifetime, ATweenCompletedFromInsideItsOwnUpdateCompletesOnce)
{
    float value = 0;
    int completions = 0;
    TweenHandle self;
    self = TweenOf(value, 1.0f, 1.0f).OnUpdate([&] { self.Complete(); }).OnComplete([&] { ++completions; });
    Frame(0.1f);
    EXPECT_EQ(value, 1.0f);
    // The step already under way must notice the completion and not complete the tween again when
    // the callback returns.
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(self.IsActive());
}

TEST_F(TweenLifetime, ASequenceKilledByOneOfItsCallbacksRunsNothingAfterIt)
{
    float x = 0;
    int after = 0;
    TweenHandle seq;
    seq = Tweens()
              .Sequence()
              .AppendCallback([&] { seq.Kill(); })
              .AppendCallback([&] { ++after; })
              .Append(TweenOf(x, 1.0f, 0.1f))
              .OnComplete([&] { ++after; });
    // One frame long enough for the whole sequence, so the rest has to be dropped in the middle of
    // a step, not just in later frames.
    Frame(1.0f);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(x, 0.0f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenLifetime, TweensMadeInsideCallbacksStartInTheNextUpdate)
{
    float first = 0, second = 0;
    TweenHandle next;
    TweenOf(first, 1.0f, 0.1f).OnComplete([&] { next = TweenOf(second, 1.0f, 0.1f).SetEase(Ease::Linear); });
    Frame(0.1f);
    EXPECT_TRUE(next.IsActive());
    // Made during the update that finished the first tween, it gets none of that frame's time.
    EXPECT_EQ(second, 0.0f);
    Frame(0.05f);
    // Half of its 0.1 s, counted from the frame after the one that made it.
    EXPECT_NEAR(second, 0.5f, 1e-6f);
}

TEST_F(TweenLifetime, KillingEveryTweenFromACallbackInTheMiddleOfAnUpdateIsSafe)
{
    std::vector<float> values(10, 0.0f);
    // Made first, so it steps first and kills the others before they have moved; the zeros checked
    // below depend on that order.
    TweenOf(values[0], 1.0f, 1.0f).OnUpdate([] { Tweens().KillAll(); });
    for (size_t i = 1; i < values.size(); ++i) TweenOf(values[i], 1.0f, 1.0f);
    Frame(0.5f);
    Frame(0.5f);
    EXPECT_EQ(Tweens().ActiveTweens(), 0);
    EXPECT_GT(values[0], 0.0f);
    for (size_t i = 1; i < values.size(); ++i) EXPECT_EQ(values[i], 0.0f) << "killed before its first step";
}

TEST_F(TweenLifetime, AHandleToAKilledTweenNeverReachesTheTweenThatReusesItsSlot)
{
    float a = 0, b = 0;
    TweenHandle old = TweenOf(a, 1.0f, 1.0f);
    old.Kill();
    TweenHandle fresh = TweenOf(b, 1.0f, 1.0f);
    // Both calls go through the old handle and must do nothing, even if the new tween sits in the
    // same slot.
    old.Kill();
    old.Complete();
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_EQ(b, 0.0f);
    engine::TweenManager::ResetInstance();
    EXPECT_FALSE(fresh.IsActive());
    TweenHandle afterReset = TweenOf(b, 1.0f, 1.0f);
    // Handles from before a reset must not match new ones, even though the new manager hands out
    // its slots afresh.
    EXPECT_FALSE(fresh == afterReset);
    EXPECT_FALSE(fresh.IsActive());
}

TEST_F(TweenLifetime, ReservedCapacityHoldsTheApplicationsTweensWithoutGrowing)
{
    Tweens().Reserve(500, 100);
    const int capacity = Tweens().SlotCapacity();
    // More than the 500 tweens and 100 sequences asked for, added together.
    EXPECT_GE(capacity, 700);
    std::vector<float> values(500, 0.0f);
    for (float& v : values) TweenOf(v, 1.0f, 0.5f);
    for (int i = 0; i < 100; ++i) Tweens().Sequence().AppendInterval(0.25f).AppendCallback([] {});
    EXPECT_EQ(Tweens().ActiveTweens(), 500);
    EXPECT_EQ(Tweens().ActiveSequences(), 100);
    Frame(1.0f);
    EXPECT_EQ(Tweens().ActiveTweens(), 0);
    EXPECT_EQ(Tweens().ActiveSequences(), 0);
    // Unchanged after the full load was made, run and finished, so nothing had to grow on the way.
    EXPECT_EQ(Tweens().SlotCapacity(), capacity);
}

}  // namespace

namespace {

// Calls that come back into the manager while it is stepping, and steps of no length.
class TweenReentry : public tweentest::TweenTest {};

TEST_F(TweenReentry, ASequenceWhoseCallbackStopsItsOwnOwnersTweensWithCompletionFinishesOnce)
{
    // A dialog's closing sequence calls Dismiss, which stops every animation of the dialog, completing them.
    constexpr uint64_t kDialog = 77;
    float alpha = 1, scale = 1;
    int done = 0, dismissed = 0;
    Tweens()
        .Sequence()
        .Append(TweenOf(alpha, 0.0f, 0.2f))
        .AppendCallback([&] {
            ++dismissed;
            // The tag is also that of the sequence running this callback, so it is asked to
            // complete while in the middle of its own step. It must finish once and not run this
            // callback again.
            Tweens().Kill(kDialog, true);
        })
        .Append(TweenOf(scale, 0.0f, 0.2f))
        .OnComplete([&] { ++done; })
        .SetId(kDialog);
    // Its 10 s delay keeps it from starting by itself, so only the kill with completion can bring
    // it to 2.
    TweenOf(scale, 2.0f, 5.0f).SetId(kDialog).SetDelay(10.0f);
    // Passes the callback at 0.2 s but not the second tween's end at 0.4 s, so that end is reached
    // through the kill.
    Frame(0.25f);
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(done, 1);
    // Both write to scale: the sequence ends it at 0, then this tween at 2. The other order would
    // leave 0.
    EXPECT_EQ(scale, 2.0f) << "the delayed tween of the same owner was completed after the sequence";
    EXPECT_EQ(Tweens().ActiveTweens(), 0);
    EXPECT_EQ(Tweens().ActiveSequences(), 0);
}

TEST_F(TweenReentry, ATweenOfNoLengthWritesItsEndAtItsFirstStep)
{
    float value = 3;
    int completions = 0;
    TweenOf(value, 9.0f, 0.0f).OnComplete([&] { ++completions; });
    // No time passes and the tween has no length, so progress taken as elapsed over duration would
    // be 0 / 0.
    Frame(0.0f);
    EXPECT_EQ(value, 9.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenReentry, AnUpdateAskedForFromInsideACallbackIsRefused)
{
    // Set up before the update so that it catches the error logged during it.
    engine::LogCapture log;
    float value = 0;
    // If the inner half second were let through, the value would pass 0.25 and the callback would
    // call itself again.
    TweenOf(value, 1.0f, 1.0f).SetEase(engine::Ease::Linear).OnUpdate([] { Frame(0.5f); });
    Frame(0.25f);
    EXPECT_NEAR(value, 0.25f, 1e-6f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Update from inside"), 1);
}

}  // namespace
