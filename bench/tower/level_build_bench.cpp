// Cost of one level start's generation: level 0 (a short early level) and
// level 56 (200 platforms, the longest a level gets). The time column is the
// time per build; counters give the platforms, heap allocations per build
// (one byte array per platform plus the level's own copy of the list) and
// builds per second.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "game/tower/level_data_loader.h"
#include "game/tower/road_builder.h"

namespace {

// GetRandomLevel: preset draw, generator build, copy of the records.
void BM_GetRandomLevel(benchmark::State& state)
{
    engine::Log::SetStderrEnabled(false);  // the generator logs a line per build
    const int levelIndex = static_cast<int>(state.range(0));
    auto* builder = engine::GameObject::Create("RoadBuilder")->AddComponent<Zorbel::RoadBuilder>();
    builder->ApplyRules(Zorbel::BuiltInRoadRules());
    const Zorbel::LevelDatabase db = Zorbel::BuiltInLevelDatabase();
    engine::Random::InitState(1);

    std::size_t platforms = 0;
    const uint64_t allocsBefore = bench::AllocationCount();
    for (auto _ : state) {
        Zorbel::Level level = db.GetRandomLevel(levelIndex);
        platforms = level.levelPlatformsData.size();
        benchmark::DoNotOptimize(level);
    }
    const double builds = static_cast<double>(state.iterations());
    state.counters["platforms"] = static_cast<double>(platforms);
    state.counters["allocs_per_build"] = static_cast<double>(bench::AllocationCount() - allocsBefore) / builds;
    state.counters["builds_per_s"] = benchmark::Counter(builds, benchmark::Counter::kIsRate);
    engine::Scene::Current().Clear();
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_GetRandomLevel)->Arg(0)->Arg(56)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
