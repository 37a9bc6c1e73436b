// The real game scene rendered at 720 x 1280 in SDL's off-screen surface
// (llvmpipe where there is no GPU) while the autoplay bot smashes down the
// tower through the real input path, as `zorbel --autoplay` plays it.
// Counters: draw_calls (the most in any measured frame), draw_calls_mean,
// fps (frames finished per second, GPU work included), allocs_steady_frame (the
// median frame's heap allocations: 0 in steady state), frames_allocating (the
// share of frames that allocate at all) and allocs_one_off_total (the rest),
// held_share (frames with the finger down), cpu_ms_per_frame (processor time of
// all the process's threads per frame: the cost, whatever else runs), and first_frame_ms: from the
// start of the process to the first presented frame of the game scene
// (window, context, renderer, scene set-up, first frame).
#include <GLES3/gl3.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <sys/resource.h>
#include <vector>

#include "alloc_counter.h"
#include "bridge/mirelo_plat_desktop.h"
#include "engine/core/loop.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/window/sdl_window.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/setup/engine_setup.h"
#include "engine/ui/screen.h"
#include "game/scene/setup/game_scene.h"
#include "main/automation/autoplay_bot.h"

namespace {

// Processor time of the whole process, every thread (llvmpipe rasterises on its own):
// unlike wall time, it hardly moves when other work shares the machine.
double ProcessCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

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
    Zorbel::AutoplayBot bot;
    engine::InstallEngine({engine::HeadlessAudioOutput(), [&bot] { bot.Step(); },
        [&] {
            renderer->Render(window->width(), window->height());
            window->Present();
        }});
    Mirelo::MireloPlatDesktop::Defaults().advertSeconds = 0;
    Zorbel::BuildGameScene({});
    engine::FrameLoop& loop = engine::FrameLoop::Main();
    loop.RunFrame(kFrameTime);
    glFinish();
    const double firstFrameMs
        = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProcessStart).count();

    // Into the game: the first rings smashed, the caches warm.
    for (int i = 0; i < 90; ++i) loop.RunFrame(kFrameTime);
    glFinish();

    // Allocations counted frame by frame: one-off work (a platform copy made, a
    // dialog opened) lands in a few frames and must not read as a steady cost.
    std::vector<uint64_t> frameAllocs;
    frameAllocs.reserve(static_cast<size_t>(state.max_iterations));
    int frames = 0, held = 0, mostCalls = 0;
    double calls = 0;
    const auto loopStart = std::chrono::steady_clock::now();
    const double cpuStart = ProcessCpuSeconds();
    for (auto _ : state) {
        const uint64_t allocsBefore = bench::AllocationCount();
        loop.RunFrame(kFrameTime);
        glFinish();
        frameAllocs.push_back(bench::AllocationCount() - allocsBefore);
        ++frames;
        held += bot.Holding() ? 1 : 0;
        mostCalls = std::max(mostCalls, renderer->lastFrame().drawCalls);
        calls += renderer->lastFrame().drawCalls;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - loopStart).count();
    state.counters["cpu_ms_per_frame"] = frames ? (ProcessCpuSeconds() - cpuStart) * 1000.0 / frames : 0;
    state.counters["draw_calls"] = mostCalls;
    state.counters["draw_calls_mean"] = frames ? calls / frames : 0;
    state.counters["fps"] = seconds > 0 ? frames / seconds : 0;
    std::vector<uint64_t> sorted = frameAllocs;
    std::sort(sorted.begin(), sorted.end());
    const auto allocating = std::count_if(sorted.begin(), sorted.end(), [](uint64_t n) { return n > 0; });
    uint64_t total = 0;
    for (uint64_t n : sorted) total += n;
    // The steady frame: what the middle frame allocates; one-off frames are counted apart.
    state.counters["allocs_steady_frame"] = sorted.empty() ? 0 : static_cast<double>(sorted[sorted.size() / 2]);
    state.counters["frames_allocating"] = frames ? static_cast<double>(allocating) / frames : 0;
    state.counters["allocs_one_off_total"] = static_cast<double>(total)
        - (sorted.empty() ? 0 : static_cast<double>(sorted[sorted.size() / 2]) * static_cast<double>(sorted.size()));
    state.counters["held_share"] = frames ? static_cast<double>(held) / frames : 0;
    state.counters["first_frame_ms"] = firstFrameMs;
    // The targets beside the figures (start-up is measured windowed, beside a bare window, by bench_windowed).
    state.SetLabel("target: allocs_steady_frame 0");

    engine::ShutdownEngine();
    engine::Scene::Current().Clear();
    engine::PreferenceStore::Close();
}
BENCHMARK(BM_GameSceneSmashingFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
