#pragma once
// The ball on a real tower, headless: the scene content (registries, ring
// templates, tower, ball rig) on a clean engine with tweens and physics in
// the frame loop, the sound manager on the loopback output with the
// recording sink, a fresh preference store, and a recording game screen.
//
// Levels are built by hand so obstacles sit where a test wants them: the
// tower does not turn (rotation speed 0) and every platform is turned so that
// its segment 0 lies below the ball.
#include <cmath>
#include <string>
#include <vector>

#include "audio/sound_mgr.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/preference_store.h"
#include "game/ball/game_flow.h"
#include "game/ball/player_controller.h"
#include "game/ball/vibration.h"
#include "game/ball/zorbel_config.h"
#include "game/progress/actor_data.h"
#include "game/scene/content/tower_scene.h"
#include "game/tower/level_data_loader.h"
#include "support/app_fixture.h"

namespace balltest {

// The game screen as the ball sees it: a score and counts of the two outcomes.
class RecordingFlow : public Zorbel::GameFlow {
public:
    int score = 0;
    int wins = 0;
    int deaths = 0;
    int GetScore() override { return score; }
    void SetScore(int s) override { score = s; }
    void OnGameWin() override { ++wins; }
    void CheckGameOverRevive() override { ++deaths; }
};

// Element bytes of one platform: 'o' an obstacle below the ball, '.' breakable there.
// The other segments are breakable, except the one opposite the ball, an obstacle as on a real tower.
class BallPlayTest : public testsupport::AppTest {
protected:
    static constexpr float kStep = 0.02f;

    void SetUp() override
    {
        AppTest::SetUp();
        engine::Log::SetStderrEnabled(false);
        engine::PreferenceStore::OpenInMemory();
        Zorbel::ActorData::Reset();
        Zorbel::ZorbelConfig::vibration.Reset();
        Zorbel::Vibration::ClearRecorded();
        engine::Random::InitState(11);
        engine::PhysicsWorld::Get().Reset();
        engine::Audio::Init(engine::AudioOutputKind::Loopback);
        engine::Audio::SetRecording(true);
        engine::Audio::ClearRecorded();
        SoundMgr::ResetStatics();
        engine::GameObject::Create("SoundMgr")->AddComponent<SoundMgr>();
        Zorbel::GameFlow::SetCurrent(&flow);

        database = Zorbel::BuiltInLevelDatabase();
        Zorbel::Content::TowerSceneOptions options;
        options.loadResources = false;
        scene = Zorbel::Content::BuildTowerScene(database, options);
        GiveSounds(*scene.resZorbel);
        scene.resZorbel->projectData->platformsRotationSpeed = 0;
        ball = scene.ball.controller;
        tower = scene.levelController;
        ball->onPlayerDestructPlatform.Add([this](Zorbel::Platform*) { ++destroyedEvents; });
    }

    void TearDown() override
    {
        Zorbel::GameFlow::SetCurrent(nullptr);
        AppTest::TearDown();
        SoundMgr::ResetStatics();
        engine::PhysicsWorld::Get().Reset();
        engine::Audio::SetRecording(false);
        engine::Audio::ClearRecorded();
        engine::Audio::Shutdown();
        Zorbel::ActorData::Reset();
        Zorbel::ZorbelConfig::vibration.Reset();
        Zorbel::Vibration::ClearRecorded();
        engine::PreferenceStore::Close();
        engine::Log::SetStderrEnabled(true);
    }

    // Short tones named after the registry's fields, so plays can be counted by name.
    static void GiveSounds(Zorbel::ResZorbel& registry)
    {
        auto tone = [](const char* name) {
            std::vector<float> samples(441, 0.1f);
            return engine::AudioClip::FromSamples(name, samples, 1, engine::Audio::kFrequency);
        };
        registry.sGameOver = tone("sGameOver");
        registry.sGameWin = tone("sGameWin");
        registry.sPlatBounce = tone("sPlatBounce");
        registry.sFireUp = tone("sFireUp");
        registry.sClipPlatDestruct = tone("sClipPlatDestruct");
    }

    // A level of Ring8 platforms described from the top down ("." or "o" each).
    Zorbel::Level MakeLevel(const std::string& topDown) const
    {
        Zorbel::Level level;
        level.levelPlatformType = database.levelPlatformTypes[0];
        level.levelColorPreset = database.levelColorPresets[0];
        const int parts = level.levelPlatformType->elementsAmount;
        const float step = 360.0f / static_cast<float>(parts);
        for (auto it = topDown.rbegin(); it != topDown.rend(); ++it) {
            Zorbel::ByteArray bytes(static_cast<size_t>(parts));
            for (auto& b : bytes) b = 0;
            bytes[0] = *it == 'o' ? 1 : 0;
            bytes[static_cast<size_t>(parts / 2)] = 1;
            level.levelPlatformsData.emplace_back(bytes);
            // The ball looks down at angle 180 about the axis: turn segment 0's middle there.
            level.levelPlatformsData.back().rotate = engine::EulerDegrees(0, 180.0f - step / 2, 0);
        }
        return level;
    }

    // What the game screen does at a level start.
    void StartLevel(const std::string& topDown)
    {
        engine::GameObject* ring = engine::Resources::Load(database.levelPlatformTypes[0]->templateObject);
        auto pool = std::make_shared<Zorbel::PoolSimple>("Platform", ring, 50, true, nullptr);
        tower->Init(pool, MakeLevel(topDown));
        tower->SpawnPlatforms(50);
        ball->Init();
    }

    static void Steps(int n) { Frames(n, kStep); }

    // Runs physics steps until the condition holds (at most `limit`); returns the steps taken.
    template <class Pred>
    static int StepUntil(Pred done, int limit = 500)
    {
        int n = 0;
        while (!done() && n < limit) {
            Steps(1);
            ++n;
        }
        return n;
    }

    static int Plays(const std::string& clip)
    {
        int n = 0;
        for (const auto& sound : engine::Audio::Recorded()) n += sound.clip == clip ? 1 : 0;
        return n;
    }
    static int Vibrations(int64_t ms)
    {
        int n = 0;
        for (int64_t v : Zorbel::Vibration::Recorded()) n += v == ms ? 1 : 0;
        return n;
    }

    float BallY() const { return scene.ball.ball->transform()->Position().y; }
    bool BallShown() const { return scene.ball.ball->activeSelf(); }
    int TopIndex() const { return tower->NextPlatform() ? tower->NextPlatform()->platformIndex : -1; }

    RecordingFlow flow;
    Zorbel::LevelDatabase database;
    Zorbel::Content::TowerScene scene;
    Zorbel::PlayerController* ball = nullptr;
    Zorbel::LevelController* tower = nullptr;
    int destroyedEvents = 0;
};

}  // namespace balltest
