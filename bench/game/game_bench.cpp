// The whole game headless, as `zorbel --headless --autoplay` runs it: the
// scene of BuildGameScene on the engine wired as in the game, the autoplay
// bot holding the finger through the levels.
//
// BM_GameSmashing: one frame per iteration; the figures count only the
// frames in which the ball smashes down (finger held, ball alive, no dialog,
// no fade), so dialogs and level starts stay out of them.
//   realtime_x        simulated seconds per wall-clock second while smashing
//   allocs_per_frame  heap allocations per smashing frame beyond what the
//                     game allocates there by design, which is subtracted:
//                     - on every drop its one drop tween (the height getter
//                       and setter bound to the ball) and its completion
//                       callback: drop_allocs_by_design per drop, measured
//                       here the way the ball makes them;
//                     - a new platform copy when the level's pool of 50 has
//                       none free: 49 platforms stand and a broken one stays
//                       out for its 1 s break animation, so a fast smash
//                       outruns the pool on long towers and it grows by one
//                       copy; frames in which it grew are left out of
//                       allocs_per_frame and reported apart as
//                       pool_growths_per_frame and allocs_per_pool_growth
// What is left in allocs_per_frame is not by design: a platform copy's first
// break sizes its list of flying parts (Platform::DestructObject in
// game/tower/platform.cpp), once per copy, and every level run has new copies.
// After the runs, one line per level gives realtime_x as "x real time" beside
// the target of 3,000. The whole process is pinned to one core first (the
// last one it may use, or --core=N), as the target is for one core.
// BM_PlayStart/L: one level start at saved level index L (tower, pool, ball,
// HUD, colours), with the previous tower's destroys flushed between runs.
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sched.h>
#include <vector>

#include "alloc_counter.h"
#include "engine/core/log.h"
#include "engine/core/loop.h"
#include "engine/core/random.h"
#include "engine/platform/preference_store.h"
#include "engine/setup/engine_setup.h"
#include "engine/tween/tween_manager.h"
#include "game/ball/player_controller.h"
#include "game/progress/storage_zorbel.h"
#include "game/scene/setup/game_scene.h"
#include "game/screen/transition.h"
#include "game/screen/zorbel_activity.h"
#include "game/tower/level_controller.h"
#include "game/tower/platform.h"
#include "game/tower/pool_simple.h"
#include "main/automation/autoplay_bot.h"
#include "main/automation/state_line.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class HeadlessGame {
public:
    explicit HeadlessGame(int levelIndex)
    {
        engine::Log::SetStderrEnabled(false);
        engine::PreferenceStore::OpenInMemory();
        Zorbel::StorageZorbel::SetLevel(levelIndex);
        engine::Random::InitState(1);
        engine::InstallEngine({engine::HeadlessAudioOutput(),
            [this] {
                if (botOn) bot.Step();
            },
            {}});
        Zorbel::BuildGameScene({});
        Frames(2);
    }
    ~HeadlessGame()
    {
        engine::ShutdownEngine();
        engine::PreferenceStore::Close();
        engine::Log::SetStderrEnabled(true);
    }

    static void Frames(int n)
    {
        for (int i = 0; i < n; ++i) engine::FrameLoop::Main().RunFrame(kFrame);
    }

    // The ball is on its way down through the tower under a held finger.
    static bool Smashing()
    {
        const Zorbel::PlayerController* ball = Zorbel::PlayerController::instance.Get();
        const Zorbel::LevelController* tower = ball ? ball->levelController.Get() : nullptr;
        const Zorbel::Transition* fade = Zorbel::Transition::Instance.Get();
        return ball && tower && ball->isEnabled && ball->mouseDown && tower->PlatformsQueueCount() > 0
            && !(fade && fade->IsFading()) && Zorbel::ShowingDialogs().empty();
    }

    Zorbel::AutoplayBot bot;
    bool botOn = false;
};

// Copies in the current level's platform pool.
size_t PoolSize()
{
    const Zorbel::PlayerController* ball = Zorbel::PlayerController::instance.Get();
    const Zorbel::LevelController* tower = ball ? ball->levelController.Get() : nullptr;
    return tower && tower->platformPool ? tower->platformPool->pooledObjects.size() : 0;
}

// What one drop allocates by design: a tween of the ball root's height with
// its getter and setter bound to the root, and the completion callback bound
// to the ball and its target platform, made as the ball makes them.
double DropAllocationsByDesign()
{
    Zorbel::PlayerController* ball = Zorbel::PlayerController::instance.Get();
    const engine::Handle<engine::GameObject> root = ball->playerTransform;
    const engine::Handle<Zorbel::PlayerController> self(ball);
    const engine::Handle<Zorbel::Platform> target(ball->levelController->NextPlatform());
    const uint64_t before = bench::AllocationCount();
    engine::TweenHandle drop = engine::TweenManager::Instance()
                                   .To(
                                       root, [root] { return root->transform()->Position().y; },
                                       [root](float y) {
                                           engine::Vector3 at = root->transform()->Position();
                                           at.y = y;
                                           root->transform()->SetPosition(at);
                                       },
                                       0.0f, 1.0f)
                                   .SetUpdate(engine::UpdateType::Fixed)
                                   .SetAutoKill(false)
                                   .OnComplete([self, target] {
                                       if (self && target) benchmark::DoNotOptimize(target.Get());
                                   });
    const uint64_t made = bench::AllocationCount() - before;
    drop.Kill();
    return static_cast<double>(made);
}

// Simulated seconds per wall-clock second while smashing, by starting level.
std::map<int, double>& RealTimeByLevel()
{
    static std::map<int, double> figures;
    return figures;
}

void BM_GameSmashing(benchmark::State& state)
{
    HeadlessGame game(static_cast<int>(state.range(0)));
    const double perDrop = DropAllocationsByDesign();
    game.botOn = true;
    HeadlessGame::Frames(120);  // warm-up: pools and caches filled, a few drops made

    uint64_t smashFrames = 0, frames = 0, allocations = 0, drops = 0, quietFrames = 0;
    uint64_t growths = 0, growthAllocations = 0;
    double smashSeconds = 0;
    for (auto _ : state) {
        const bool smashing = HeadlessGame::Smashing();
        const int scoreBefore = Zorbel::ZorbelActivity::Score();
        const size_t poolBefore = PoolSize();
        const uint64_t allocsBefore = bench::AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        engine::FrameLoop::Main().RunFrame(kFrame);
        const auto end = std::chrono::steady_clock::now();
        ++frames;
        // A frame that ends the smash (a win, a death, a let-go) is not a smashing frame.
        if (!smashing || !HeadlessGame::Smashing()) continue;
        ++smashFrames;
        smashSeconds += std::chrono::duration<double>(end - start).count();
        const uint64_t made = bench::AllocationCount() - allocsBefore;
        const int dropped = Zorbel::ZorbelActivity::Score() - scoreBefore;
        if (const size_t grown = PoolSize() - poolBefore; PoolSize() > poolBefore) {
            growths += grown;
            growthAllocations += made;
            continue;
        }
        ++quietFrames;
        allocations += made;
        drops += static_cast<uint64_t>(dropped);
    }
    const double n = smashFrames ? static_cast<double>(smashFrames) : 1.0;
    const double quiet = quietFrames ? static_cast<double>(quietFrames) : 1.0;
    state.counters["realtime_x"] = smashSeconds > 0 ? n * kFrame / smashSeconds : 0;
    RealTimeByLevel()[static_cast<int>(state.range(0))] = state.counters["realtime_x"];
    state.counters["allocs_per_frame"]
        = (static_cast<double>(allocations) - static_cast<double>(drops) * perDrop) / quiet;
    state.counters["drop_allocs_by_design"] = perDrop;
    state.counters["drops_per_frame"] = static_cast<double>(drops) / quiet;
    state.counters["pool_growths_per_frame"] = static_cast<double>(growths) / n;
    state.counters["allocs_per_pool_growth"]
        = growths ? static_cast<double>(growthAllocations) / static_cast<double>(growths) : 0;
    state.counters["smashing_share"] = n / static_cast<double>(frames ? frames : 1);
}
// Level index 0 to start (short towers, many level starts), and 56 (a long tower).
BENCHMARK(BM_GameSmashing)->Arg(0)->Arg(56)->Iterations(20000)->Unit(benchmark::kMicrosecond);

void BM_PlayStart(benchmark::State& state)
{
    HeadlessGame game(0);
    const int level = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Zorbel::StorageZorbel::SetLevel(level);
        state.ResumeTiming();
        Zorbel::ZorbelActivity::Instance->PlayStart();
        state.PauseTiming();
        HeadlessGame::Frames(1);  // the previous tower's destroys take effect at the frame's end
        state.ResumeTiming();
    }
    state.counters["platforms"]
        = static_cast<double>(Zorbel::ZorbelActivity::Instance->CurrentLevel().levelPlatformsData.size());
}
BENCHMARK(BM_PlayStart)->Arg(0)->Arg(56)->Unit(benchmark::kMillisecond);

// Pins the process to `core`, or to the last core it may use when `core` is negative.
int PinToOneCore(int core)
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0) return -1;
    if (core < 0)
        for (int c = 0; c < CPU_SETSIZE; ++c)
            if (CPU_ISSET(c, &allowed)) core = c;
    if (core < 0 || core >= CPU_SETSIZE) return -1;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(core, &one);
    return sched_setaffinity(0, sizeof(one), &one) == 0 ? core : -1;
}

}  // namespace

int main(int argc, char** argv)
{
    int core = -1;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--core=", 7) == 0)
            core = std::atoi(argv[i] + 7);
        else
            args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    core = PinToOneCore(core);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& [level, realtime] : RealTimeByLevel())
        std::printf("headless, bot smashing, level %d: %.0f x real time on one core (core %d; target >= 3000)\n", level,
            realtime, core);
    return 0;
}
