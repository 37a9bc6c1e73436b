// One rendered frame of a smashing scene at 720 x 1280 in SDL's off-screen
// surface (llvmpipe where there is no GPU): a tower of 49 rings of 16 wedges
// in their colours and obstacles, the pillar, the ball, splash and trail
// particles, the gradient background and a HUD with text.
// Counters: draw_calls, fps (frames finished per second, GPU work included),
// allocs_per_frame, and first_frame_ms (window, context, renderer and the
// first presented frame, from the start of the benchmark).
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>

#include "alloc_counter.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/window/sdl_window.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

using engine::Color;
using engine::GameObject;

// Puts everything into the engine's global scene and returns nothing. Render is later given only a
// width and a height, so it has to find these objects, the camera among them, through that shared
// state.
void BuildScene()
{
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0, 26, -9});
    cameraObject->transform()->SetRotation(engine::EulerDegrees(30, 0, 0));
    cameraObject->AddComponent<engine::Camera>()->SetBackgroundColor(Color(0.9f, 0.5f, 0.6f, 1));

    // One wedge mesh and two materials serve all 49 * 16 = 784 parts. The 22.5 matches the turn
    // between neighbouring parts below, 360 / 16. Ring colours come from property blocks, so no
    // ring needs a material of its own.
    auto wedge = engine::MeshBuilders::Wedge({0.55f, 1.6f, 0.25f, 0, 22.5f, 4});
    auto breakable = std::make_shared<engine::Material>("PlatformDefault");
    auto obstacle
        = std::make_shared<engine::Material>("PlatformObstacle", engine::ShaderKind::Lit, Color(0.1f, 0.1f, 0.12f, 1));
    for (int ring = 0; ring < 49; ++ring) {
        GameObject* platform = GameObject::Create("Platform");
        // Rings sit 0.5 apart, which puts ring 48 at height 24, just under the ball at 24.5.
        platform->transform()->SetPosition({0, ring * 0.5f, 0});
        platform->transform()->SetRotation(engine::EulerDegrees(0, ring * 7.0f, 0));
        for (int s = 0; s < 16; ++s) {
            GameObject* part = GameObject::Create("Part", platform);
            part->transform()->SetLocalRotation(engine::EulerDegrees(0, s * 22.5f, 0));
            // The obstacle pattern shifts back one segment per ring: ring 0 has obstacles at
            // segments 0, 6 and 12, ring 1 at 5 and 11.
            auto* r = part->AddComponent<engine::MeshRenderer>(wedge, (s + ring) % 6 == 0 ? obstacle : breakable);
            engine::MaterialPropertyBlock block;
            // Red climbs and blue falls with height: ring 0 gets (0.3, 0.6, 0.9), ring 48 gets
            // (0.9, 0.6, 0.3). The float divisor matters, as an integer ring / 80 would be 0 for
            // all 49 rings.
            block.SetColor("_Color", Color(0.3f + ring / 80.0f, 0.6f, 0.9f - ring / 80.0f, 1));
            // Obstacles get no block, so the dark colour of their shared material stays.
            if ((s + ring) % 6) r->SetPropertyBlock(block);
        }
    }
    GameObject* pillar = GameObject::Create("Pillar");
    pillar->transform()->SetPosition({0, 12, 0});
    pillar->AddComponent<engine::MeshRenderer>(
        engine::MeshBuilders::Cylinder(0.55f, 25, 32), std::make_shared<engine::Material>("Pillar"));
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition({0, 24.5f, -1.1f});
    ball->AddComponent<engine::MeshRenderer>(engine::MeshBuilders::Sphere(0.25f),
        std::make_shared<engine::Material>("Ball", engine::ShaderKind::Lit, Color(1, 0.8f, 0.1f, 1)));
    auto* trail = ball->AddComponent<engine::ParticleSystem>();
    trail->main.startSpeed = {0, 0.2f};
    trail->main.startSize = {0.2f, 0.3f};
    trail->main.startLifetime = {0.4f, 0.6f};
    // At 120 particles a second, each living 0.6 s at the longest, about 72 are alive at once,
    // well below this cap.
    trail->main.maxParticles = 200;
    trail->main.simulationSpace = engine::SimulationSpace::World;
    trail->emission.rateOverTime = 120;
    trail->overLifetime.enabled = true;
    trail->Play();

    GameObject* background = GameObject::Create("Background");
    background->AddComponent<engine::Canvas>()->SetSortingOrder(-1);
    std::vector<Color> rows;
    // Dividing by 8, not 9, makes both end colours exact: k = 0 gives the first, k = 4 the
    // midpoint (0.6, 0.35, 0.6), k = 8 the second.
    for (int k = 0; k < 9; ++k)
        rows.push_back(engine::Lerp(Color(0.9f, 0.5f, 0.6f, 1), Color(0.3f, 0.2f, 0.6f, 1), k / 8.0f));
    GameObject::Create("Gradient", background)
        ->AddComponent<engine::RawImage>()
        ->SetTexture(engine::UITexture::Create(1, 9, rows));

    GameObject* hud = GameObject::Create("Hud");
    hud->AddComponent<engine::Canvas>();
    // Four columns at x = -200, -70, 60 and 190, each a number (1234, 2468, 3702, 4936) with a
    // translucent badge 80 below it.
    for (int i = 0; i < 4; ++i) {
        GameObject* label = GameObject::Create("Label", hud);
        auto* rt = label->AddComponent<engine::RectTransform>();
        rt->SetAnchoredPosition({-200.0f + i * 130.0f, 560});
        rt->SetSizeDelta({120, 60});
        auto* text = label->AddComponent<engine::Text>();
        text->SetText(std::to_string(1234 * (i + 1)));
        text->SetFontSize(40);
        GameObject* badge = GameObject::Create("Badge", hud);
        auto* brt = badge->AddComponent<engine::RectTransform>();
        brt->SetAnchoredPosition({-200.0f + i * 130.0f, 480});
        brt->SetSizeDelta({80, 80});
        badge->AddComponent<engine::Image>()->SetColor(Color(1, 1, 1, 0.8f));
    }
}

void BM_RenderedSmashingFrame(benchmark::State& state)
{
    const auto start = std::chrono::steady_clock::now();
    engine::WindowOptions options;
    options.offscreen = true;
    // With vsync on, presenting could wait for the display, and fps would show the refresh rate
    // instead of the cost of a frame.
    options.vsync = false;
    std::string error;
    auto window = engine::SdlWindow::Create(options, error);
    if (!window) {
        // The return has to follow: SkipWithError only marks the run as failed, and the code below
        // uses the window.
        state.SkipWithError(error.c_str());
        return;
    }
    // Needs the GL context that comes with the window, so the window is made first.
    auto renderer = engine::GlRenderer::Create(error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    BuildScene();
    renderer->Render(window->width(), window->height());
    window->Present();
    // Waits until the GPU has finished. Without it the clock would stop once the commands were
    // queued, not when the frame was done.
    glFinish();
    const double firstFrameMs
        = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

    // Warm the caches (glyphs, meshes, instance buffers) before counting.
    for (int i = 0; i < 5; ++i) renderer->Render(window->width(), window->height());
    // Read after the warm-up, so that one-time allocations of the first frames are not charged to
    // the measured ones.
    const uint64_t allocsBefore = bench::AllocationCount();
    int frames = 0;
    const auto loopStart = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // A fixed step, however long the frame really took, so the particle load depends on the
        // frame number and not on the machine's speed.
        for (auto* ps : engine::ParticleSystem::All()) ps->Simulate(1.0f / 60.0f);
        renderer->Render(window->width(), window->height());
        window->Present();
        glFinish();
        ++frames;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - loopStart).count();
    // Draw calls and instances describe the last rendered frame, not an average over the run.
    state.counters["draw_calls"] = renderer->lastFrame().drawCalls;
    state.counters["instances"] = renderer->lastFrame().meshInstances;
    state.counters["fps"] = seconds > 0 ? frames / seconds : 0;
    state.counters["allocs_per_frame"]
        = frames ? static_cast<double>(bench::AllocationCount() - allocsBefore) / frames : 0;
    state.counters["first_frame_ms"] = firstFrameMs;
    state.counters["width"] = window->width();
    state.counters["height"] = window->height();
    // The scene is global and the library may call this function several times while it settles
    // the iteration count; a tower left behind would be drawn together with the next one.
    engine::Scene::Current().Clear();
}
// Wall-clock time decides the iteration count, because the main thread's CPU time would miss the
// waiting in glFinish.
BENCHMARK(BM_RenderedSmashingFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
