// The real game scene rendered at 720 x 1280 in SDL's off-screen surface
// (llvmpipe where there is no GPU) while the autoplay bot smashes down the
// tower through the real input path, as `zorbel --autoplay` plays it.
// Counters: draw_calls (the most in any measured frame), draw_calls_mean,
// fps (frames finished per second, GPU work included), allocs_per_frame,
// held_share (frames with the finger down), and first_frame_ms: from the
// start of the process to the first presented frame of the game scene
// (window, context, renderer, scene set-up, first frame).
#include <GLES3/gl3.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>

#include "alloc_counter.h"
#include "bridge/mirelo_plat_desktop.h"
#include "engine/core/loop.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/window/sdl_window.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/ui/screen.h"
#include "game/scene/setup/game_scene.h"
#include "main/automation/autoplay_bot.h"
#include "main/engine_setup.h"

namespace {

// Taken while the process starts up, before main.
const auto kProcessStart = std::chrono::steady_clock::now();

constexpr float kFrameTime = 1.0f / 60.0f;

void BM_GameSceneSmashingFrame(benchmark::State& state)
{
    engine::WindowOptions options;
    options.offscreen = true;
    options.vsync = false;
    options.width = 720;
    options.height = 1280;
    std::string error;
    auto window = engine::SdlWindow::Create(options, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto renderer = engine::GlRenderer::Create(error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (!std::getenv("ZORBEL_ASSETS")) engine::Resources::SetAssetRoot(ZORBEL_BUILD_ASSETS);
    engine::Screen::SetSize(window->width(), window->height());
    engine::Random::InitState(3);
    engine::PreferenceStore::OpenInMemory();
    Zorbel::InstallEngine(Zorbel::OutputMode::Headless);
    Mirelo::MireloPlatDesktop::Defaults().advertSeconds = 0;
    Zorbel::BuildGameScene({});

    Zorbel::AutoplayBot bot;
    engine::FrameLoop& loop = engine::FrameLoop::Main();
    loop.hooks().platformEvents = [&bot] { bot.Step(); };
    loop.hooks().render = [&] {
        renderer->Render(window->width(), window->height());
        window->Present();
    };
    loop.RunFrame(kFrameTime);
    glFinish();
    const double firstFrameMs
        = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProcessStart).count();

    // Into the game: the first rings smashed, the caches warm.
    for (int i = 0; i < 90; ++i) loop.RunFrame(kFrameTime);
    glFinish();

    const uint64_t allocsBefore = bench::AllocationCount();
    int frames = 0, held = 0, mostCalls = 0;
    double calls = 0;
    const auto loopStart = std::chrono::steady_clock::now();
    for (auto _ : state) {
        loop.RunFrame(kFrameTime);
        glFinish();
        ++frames;
        held += bot.Holding() ? 1 : 0;
        mostCalls = std::max(mostCalls, renderer->lastFrame().drawCalls);
        calls += renderer->lastFrame().drawCalls;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - loopStart).count();
    state.counters["draw_calls"] = mostCalls;
    state.counters["draw_calls_mean"] = frames ? calls / frames : 0;
    state.counters["fps"] = seconds > 0 ? frames / seconds : 0;
    state.counters["allocs_per_frame"]
        = frames ? static_cast<double>(bench::AllocationCount() - allocsBefore) / frames : 0;
    state.counters["held_share"] = frames ? static_cast<double>(held) / frames : 0;
    state.counters["first_frame_ms"] = firstFrameMs;

    loop.hooks().platformEvents = nullptr;
    loop.hooks().render = nullptr;
    Zorbel::ShutdownEngine();
    engine::Scene::Current().Clear();
    engine::PreferenceStore::Close();
}
BENCHMARK(BM_GameSceneSmashingFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
