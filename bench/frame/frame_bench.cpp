// One headless frame with 1,000 active objects and 500 running tweens:
// time per frame, and heap allocations per steady-state frame (must be 0).
#include <benchmark/benchmark.h>
#include <cmath>

#include "alloc_counter.h"
#include "engine/core/component.h"
#include "engine/core/loop.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/setup/engine_setup.h"
#include "engine/tween/tween_manager.h"

namespace {

// A component with a little work in each step, as a game component would.
class Spinner : public engine::Component {
public:
    float angle = 0;
    void FixedUpdate() override { angle += 60.0f * engine::Time::fixedDeltaTime(); }
    void Update() override { transform()->SetLocalRotation(engine::EulerDegrees(0, angle, 0)); }
};

// A routine per object that waits a frame at a time, like the game's timers.
class Ticker : public engine::Component {
public:
    int ticks = 0;
    void Start() override { StartCoroutine(Tick()); }
    engine::Routine Tick()
    {
        for (;;) {
            co_await engine::WaitForNextFrame();
            ++ticks;
        }
    }
};

void BM_HeadlessFrame(benchmark::State& state)
{
    engine::TweenManager& tweens = engine::TweenManager::Instance();
    tweens.Reserve(500, 100);
    engine::InstallEngine({});

    engine::GameObject* root = engine::GameObject::Create("root");
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject* go = engine::GameObject::Create("o", root);
        go->AddComponent<Spinner>();
        if (i % 10 == 0) go->AddComponent<Ticker>();
        if (i < 500) {
            engine::Transform* t = go->transform();
            tweens
                .To(
                    go, [t] { return t->LocalPosition(); }, [t](const engine::Vector3& p) { t->SetLocalPosition(p); },
                    engine::Vector3(static_cast<float>(i), 1, 0), 2.0f)
                .SetLoops(engine::kInfiniteLoops, engine::LoopType::Yoyo)
                .SetUpdate(i % 2 ? engine::UpdateType::Fixed : engine::UpdateType::Normal);
        }
    }
    engine::FrameLoop& loop = engine::FrameLoop::Main();
    for (int i = 0; i < 120; ++i) loop.RunFrame(1.0f / 60.0f);  // warm-up

    uint64_t allocations = 0;
    uint64_t frames = 0;
    for (auto _ : state) {
        const uint64_t before = bench::AllocationCount();
        loop.RunFrame(1.0f / 60.0f);
        allocations += bench::AllocationCount() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["objects"] = 1001;
    state.counters["tweens"] = tweens.ActiveTweens();

    engine::ShutdownEngine();
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
