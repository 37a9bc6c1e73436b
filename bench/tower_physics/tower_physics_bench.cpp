// The tower in play, headless.
//  - PhysicsStep: one physics step of a tower of 49 live platforms of 16
//    segments (the spin, the physics world's step) plus the ball's obstacle
//    test below it. The figure to watch is the time per iteration.
//  - SmashingFrame: whole frames (0.02 s, one physics step each) while the
//    ball smashes down an endless tower with the finger held. Reports
//    allocs_per_frame: heap allocations per frame in the steady state, which
//    should be nothing beyond the drop's tween and its callback (both made in
//    the tween manager's reserved slots, so none at all).
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "audio/sound_mgr.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/loop.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/preference_store.h"
#include "engine/setup/engine_setup.h"
#include "engine/tween/tween_manager.h"
#include "game/ball/game_flow.h"
#include "game/progress/actor_data.h"
#include "game/scene/content/tower_scene.h"
#include "game/tower/level_data_loader.h"

namespace {

constexpr float kStep = 0.02f;

class CountingFlow : public Zorbel::GameFlow {
public:
    int score = 0;
    int GetScore() override { return score; }
    void SetScore(int s) override { score = s; }
    void OnGameWin() override {}
    void CheckGameOverRevive() override {}
};

// A clean engine with tweens and physics in the loop, as the game runs it.
void ResetEngine()
{
    engine::Scene::Current().Clear();
    engine::Resources::Reset();
    engine::RoutineScheduler::Get().Reset();
    engine::FrameLoop::Main().Reset();
    engine::Time::Reset();
    engine::TweenManager::ResetInstance();
    engine::PhysicsWorld::Get().Reset();
    engine::InstallEngine({});
    // As the application root does at start.
    engine::TweenManager::Instance().Reserve(500, 100);
}

// A tower of Ring16 platforms; with obstacles, every fourth segment is one
// (the spinning tower brings them below the ball a quarter of the time).
Zorbel::Level MakeLevel(const Zorbel::LevelDatabase& database, int platforms, bool obstacles)
{
    Zorbel::Level level;
    for (const auto& type : database.levelPlatformTypes)
        if (type->elementsAmount == 16) level.levelPlatformType = type;
    level.levelColorPreset = database.levelColorPresets[0];
    const int parts = level.levelPlatformType->elementsAmount;
    for (int i = 0; i < platforms; ++i) {
        Zorbel::ByteArray bytes(static_cast<size_t>(parts));
        for (size_t k = 0; k < bytes.size(); ++k) bytes[k] = obstacles && k % 4 == 2 ? 1 : 0;
        level.levelPlatformsData.emplace_back(bytes);
        level.levelPlatformsData.back().rotate = engine::EulerDegrees(0, 7.0f * static_cast<float>(i), 0);
    }
    return level;
}

struct Play {
    CountingFlow flow;
    Zorbel::LevelDatabase database = Zorbel::BuiltInLevelDatabase();
    Zorbel::Content::TowerScene scene;

    Play(int platforms, bool obstacles)
    {
        ResetEngine();
        engine::Log::SetStderrEnabled(false);
        engine::PreferenceStore::OpenInMemory();
        Zorbel::ActorData::Reset();
        engine::Random::InitState(3);
        engine::Audio::Init(engine::AudioOutputKind::Off);
        SoundMgr::ResetStatics();
        engine::GameObject::Create("SoundMgr")->AddComponent<SoundMgr>();
        Zorbel::GameFlow::SetCurrent(&flow);

        Zorbel::Content::TowerSceneOptions options;
        options.loadResources = false;
        scene = Zorbel::Content::BuildTowerScene(database, options);
        auto tone = [](const char* name) {
            return engine::AudioClip::FromSamples(name, std::vector<float>(441, 0.1f), 1, engine::Audio::kFrequency);
        };
        scene.resZorbel->sClipPlatDestruct = tone("sClipPlatDestruct");
        scene.resZorbel->sFireUp = tone("sFireUp");
        scene.resZorbel->sPlatBounce = tone("sPlatBounce");
        scene.resZorbel->sGameOver = tone("sGameOver");

        Zorbel::Level level = MakeLevel(database, platforms, obstacles);
        engine::GameObject* ring = engine::Resources::Load(level.levelPlatformType->templateObject);
        auto pool = std::make_shared<Zorbel::PoolSimple>("Platform", ring, 50, true, nullptr);
        scene.levelController->Init(pool, std::move(level));
        scene.levelController->SpawnPlatforms(50);
        scene.ball.controller->Init();
        engine::FrameLoop::Main().RunFrame(kStep);
    }
    ~Play()
    {
        Zorbel::GameFlow::SetCurrent(nullptr);
        engine::Scene::Current().Clear();
        SoundMgr::ResetStatics();
        engine::Audio::Shutdown();
        engine::PreferenceStore::Close();
    }
};

void PhysicsStep(benchmark::State& state)
{
    Play play(100, true);
    Zorbel::LevelController* tower = play.scene.levelController;
    Zorbel::PlayerController* ball = play.scene.ball.controller;
    int obstacles = 0;
    for (auto _ : state) {
        tower->FixedUpdate();
        engine::PhysicsWorld::Get().Step(kStep);
        obstacles += ball->CheckPlatformGround(tower->NextPlatform()) ? 1 : 0;
    }
    benchmark::DoNotOptimize(obstacles);
    state.counters["live_platforms"] = tower->PlatformsQueueCount();
    state.counters["colliders"] = engine::PhysicsWorld::Get().ColliderCount();
    state.counters["obstacle_share"] = static_cast<double>(obstacles) / static_cast<double>(state.iterations());
}
BENCHMARK(PhysicsStep)->Unit(benchmark::kMicrosecond);

void SmashingFrame(benchmark::State& state)
{
    const int frames = static_cast<int>(state.range(0));
    // One platform per three frames; enough tower for the warm-up and the run.
    // No obstacles, so the ball smashes for the whole run.
    Play play(frames / 3 + 400, false);
    Zorbel::PlayerController* ball = play.scene.ball.controller;
    ball->MouseDown();
    // Warm-up: the pool reaches its size, the players and routines their slots.
    for (int i = 0; i < 600; ++i) engine::FrameLoop::Main().RunFrame(kStep);
    const int scoreBefore = play.flow.score;
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) engine::FrameLoop::Main().RunFrame(kStep);
    const uint64_t allocations = bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["platforms_per_frame"]
        = static_cast<double>(play.flow.score - scoreBefore) / static_cast<double>(state.iterations());
    state.counters["alive"] = ball->isEnabled ? 1 : 0;
    state.counters["bodies"] = engine::PhysicsWorld::Get().BodyCount();
}
BENCHMARK(SmashingFrame)->Arg(6000)->Iterations(6000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
