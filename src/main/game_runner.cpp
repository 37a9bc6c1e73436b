#include "main/game_runner.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>

#include "engine/core/loop.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "game/tower/level_dump.h"

namespace Zorbel {
namespace {

std::atomic<bool> g_interrupted{false};

void OnSignal(int) { g_interrupted.store(true); }

int64_t ClockSeed()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Headless: the same frame loop, stepped with a fixed frame time as fast as the CPU allows.
int RunHeadless(const CommandLine& options)
{
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    engine::FrameLoop& loop = engine::FrameLoop::Main();
    while (!g_interrupted.load()) loop.RunFrame(options.frameDt);
    engine::Scene::Current().Clear();
    return 0;
}

}  // namespace

int RunGame(const CommandLine& options)
{
    engine::Random::InitState(options.seed ? *options.seed : ClockSeed());
    if (options.dumpLevel) {
        std::fputs((DumpLevelFromAssets(*options.dumpLevel) + "\n").c_str(), stdout);
        return 0;
    }
    if (options.headless) return RunHeadless(options);
    std::fprintf(stderr, "zorbel: no display to open a window on; try: zorbel --headless --autoplay\n");
    return 1;
}

}  // namespace Zorbel
