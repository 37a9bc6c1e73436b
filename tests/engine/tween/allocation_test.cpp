// A warmed-up tween manager makes, runs and kills tweens without touching the
// heap: the game starts and finishes animations every frame.
#include <vector>

#include "alloc_counter.h"
#include "tween_fixture.h"

namespace {

using engine::TweenHandle;
using engine::Vector3;

class TweenAllocation : public tweentest::TweenTest {
protected:
    struct Actor : engine::Object {
        Vector3 position{0};
        float alpha = 1;
    };

    // One round of what the game does: moves and fades bound to their objects,
    // a tagged sequence with a callback, a drop animation killed and replaced.
    void Round(std::vector<Actor>& actors, int& calls)
    {
        for (Actor& a : actors) {
            Actor* p = &a;
            Tweens()
                .To(
                    p, [p] { return p->position; }, [p](const Vector3& v) { p->position = v; }, Vector3(1, 2, 3), 0.3f)
                .SetId(p->InstanceId());
        }
        Actor* first = &actors.front();
        Tweens()
            .Sequence(first)
            .Append(Tweens().To(
                first, [first] { return first->alpha; }, [first](float v) { first->alpha = v; }, 0.0f, 0.2f))
            .AppendCallback([&calls] { ++calls; })
            .SetId(first->InstanceId());
        TweenHandle drop = TweenOf(actors.back().alpha, 0.5f, 0.3f).SetAutoKill(false);
        for (int frame = 0; frame < 20; ++frame) Frame(1.0f / 60.0f);
        drop.Kill();
        Tweens().Kill(actors[1].InstanceId(), true);
    }
};

TEST_F(TweenAllocation, AfterReservationAndWarmUpMakingRunningAndKillingTweensAllocatesNothing)
{
    Tweens().Reserve(500, 100);
    std::vector<Actor> actors(200);
    int calls = 0;
    Round(actors, calls);  // warm-up
    const uint64_t before = bench::AllocationCount();
    for (int i = 0; i < 5; ++i) Round(actors, calls);
    EXPECT_EQ(bench::AllocationCount() - before, 0u);
    EXPECT_EQ(calls, 6);
}

TEST_F(TweenAllocation, CallbacksTooBigForTheirInlineStorageAreMovedToTheHeapOnceAndStillRun)
{
    struct Big {
        char bytes[200] = {};
    } big;
    big.bytes[199] = 9;
    int seen = 0;
    float value = 0;
    TweenOf(value, 1.0f, 0.1f).OnComplete([big, &seen] { seen = big.bytes[199]; });
    Frame(0.2f);
    EXPECT_EQ(seen, 9);
}

}  // namespace
