#include "main/engine_setup.h"

#include "engine/audio/audio.h"
#include "engine/core/loop.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/preference_store.h"
#include "engine/tween/tween_manager.h"

namespace Zorbel {

void InstallEngine(OutputMode mode)
{
    engine::FrameLoop::Hooks& hooks = engine::FrameLoop::Main().hooks();
    hooks.fixedTweens = [](float dt) { engine::TweenManager::Instance().Update(engine::UpdateType::Fixed, dt, dt); };
    hooks.frameTweens = [](float scaled, float unscaled) {
        engine::TweenManager::Instance().Update(engine::UpdateType::Normal, scaled, unscaled);
    };
    engine::PhysicsWorld::Install();
    // Headless renders sound into memory exactly as fast as the game runs; a
    // window plays it on the sound card (or silently when there is none).
    engine::Audio::Init(
        mode == OutputMode::Headless ? engine::AudioOutputKind::Loopback : engine::AudioOutputKind::Device);
    hooks.afterLate = [](float unscaled) { engine::Audio::Update(unscaled); };
    // One durable transaction per frame for whatever the frame saved.
    hooks.commitSaves = [] { engine::PreferenceStore::CommitCurrent(); };
}

void ShutdownEngine()
{
    engine::Scene::Current().Clear();
    engine::TweenManager::ResetInstance();
    engine::FrameLoop::Main().hooks() = {};
    engine::PhysicsWorld::Get().Reset();
    engine::Audio::Shutdown();
}

}  // namespace Zorbel
