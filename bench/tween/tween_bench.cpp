// The tween manager under the application's reserved load: 500 tweens
// running at once, updated once per frame. Reports the time per update and
// the heap allocations per steady-state frame (allocs_per_frame, must be 0).
#include <benchmark/benchmark.h>
#include <vector>

#include "alloc_counter.h"
#include "engine/core/handle.h"
#include "engine/tween/tween_manager.h"

namespace {

using engine::TweenManager;
using engine::UpdateType;
using engine::Vector3;

// What the tweens read and write. The lambdas below capture plain pointers to actors, so an actor
// must neither move nor die while its tweens run; the vectors that hold them are sized once and do
// not grow.
struct Actor : engine::Object {
    Vector3 position{0};
    Vector3 scale{1};
    engine::Quaternion rotation{1, 0, 0, 0};
    engine::Color color{1, 1, 1, 1};
};

constexpr float kFrame = 1.0f / 60.0f;

// 500 endless tweens of the kinds the game runs: moves, scales, fades and turns.
void StartLoad(std::vector<Actor>& actors)
{
    TweenManager& tweens = TweenManager::Instance();
    for (size_t i = 0; i < actors.size(); ++i) {
        Actor* a = &actors[i];
        // Lengths run from 0.5 to 0.99 s and repeat every 50 actors, which spreads the loop ends
        // over many frames instead of piling them into one update.
        const float length = 0.5f + 0.01f * static_cast<float>(i % 50);
        engine::TweenHandle t;
        // An even mix of the four kinds: 500 actors give 125 of each.
        switch (i % 4) {
        case 0:
            t = tweens.To(
                a, [a] { return a->position; }, [a](const Vector3& v) { a->position = v; }, Vector3(3, 4, 5), length);
            break;
        case 1:
            t = tweens.To(
                a, [a] { return a->scale; }, [a](const Vector3& v) { a->scale = v; }, Vector3(1.4f, 1, 1.4f), length);
            t.SetEase(engine::Ease::InBack);
            break;
        case 2:
            t = tweens.To(
                a, [a] { return a->color; }, [a](const engine::Color& c) { a->color = c; }, engine::Color::Clear(),
                length);
            break;
        default:
            // Takes a turn relative to the present rotation, where To takes the value to end at.
            t = tweens.RotateBy(
                a, [a] { return a->rotation; }, [a](const engine::Quaternion& q) { a->rotation = q; },
                Vector3(0, 0, -180), length);
            break;
        }
        // Endless loops keep the number of running tweens constant, so each measured update does
        // the same kind of work.
        t.SetLoops(engine::kInfiniteLoops, engine::LoopType::Yoyo).SetId(a->InstanceId());
    }
}

void BM_Update500Tweens(benchmark::State& state)
{
    TweenManager::ResetInstance();
    // Fetched after the reset, so that it refers to the instance the run will use.
    TweenManager& tweens = TweenManager::Instance();
    tweens.Reserve(500, 100);
    std::vector<Actor> actors(500);
    StartLoad(actors);
    for (int i = 0; i < 10; ++i) tweens.Update(UpdateType::Normal, kFrame, kFrame);  // warm-up

    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        tweens.Update(UpdateType::Normal, kFrame, kFrame);
    }
    const uint64_t allocations = bench::AllocationCount() - before;
    // The floor of 1 keeps the division defined if no iteration ran.
    state.counters["allocs_per_frame"]
        = static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["tweens"] = tweens.ActiveTweens();
    // Must come before the function returns: the endless tweens still point into actors, which is
    // destroyed on the way out.
    TweenManager::ResetInstance();
}
BENCHMARK(BM_Update500Tweens);

// The same load with churn: every frame ten owners stop their tweens by tag
// and start new ones, and a delayed callback is scheduled, as dialogs and
// effects do.
void BM_Update500TweensWithChurn(benchmark::State& state)
{
    TweenManager::ResetInstance();
    TweenManager& tweens = TweenManager::Instance();
    tweens.Reserve(500, 100);
    // 490 endless tweens and 10 churners add up to the 500 reserved above.
    std::vector<Actor> actors(490);
    StartLoad(actors);
    std::vector<Actor> churners(10);
    int callbacks = 0;
    auto churn = [&] {
        for (Actor& c : churners) {
            Actor* a = &c;
            // Stopping the old tween first leaves one per churner. Without this, a 0.25 s tween
            // started every frame would overlap about 15 deep, or 150 for the ten.
            tweens.Kill(a->InstanceId(), true);
            tweens
                .To(
                    a, [a] { return a->position; }, [a](const Vector3& v) { a->position = v; }, Vector3(1, 1, 0), 0.25f)
                .SetId(a->InstanceId());
        }
        // The 0.05 s delay is three frames of 1/60 s, so a few sequences are pending at any time.
        // The callback holds a reference to the local counter, which therefore has to outlive
        // them.
        tweens.Sequence(&churners[0]).AppendInterval(0.05f).AppendCallback([&callbacks] { ++callbacks; });
    };
    // 30 frames are 0.5 s, longer than both the 0.25 s tweens and the 0.05 s delay, so callbacks
    // already fire at a steady rate when counting starts.
    for (int i = 0; i < 30; ++i) {  // warm-up
        churn();
        tweens.Update(UpdateType::Normal, kFrame, kFrame);
    }

    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        churn();
        tweens.Update(UpdateType::Normal, kFrame, kFrame);
    }
    const uint64_t allocations = bench::AllocationCount() - before;
    state.counters["allocs_per_frame"]
        = static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["tweens"] = tweens.ActiveTweens();
    state.counters["sequences"] = tweens.ActiveSequences();
    benchmark::DoNotOptimize(callbacks);
    TweenManager::ResetInstance();
}
BENCHMARK(BM_Update500TweensWithChurn);

}  // namespace

BENCHMARK_MAIN();
