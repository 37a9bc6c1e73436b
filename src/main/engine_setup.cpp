#include "main/engine_setup.h"

#include <cstdlib>
#include <string_view>

#include "engine/audio/audio.h"
#include "engine/core/loop.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/preference_store.h"
#include "engine/tween/tween_manager.h"

namespace Zorbel {
namespace {

engine::AudioOutputKind HeadlessAudio()
{
    const char* asked = std::getenv("ZORBEL_AUDIO");
    const std::string_view kind = asked ? asked : "";
    if (kind == "loopback") return engine::AudioOutputKind::Loopback;
    if (kind == "device") return engine::AudioOutputKind::Device;
    return engine::AudioOutputKind::Off;
}

}  // namespace

void InstallEngine(OutputMode mode)
{
    engine::FrameLoop::Hooks& hooks = engine::FrameLoop::Main().hooks();
    hooks.fixedTweens = [](float dt) { engine::TweenManager::Instance().Update(engine::UpdateType::Fixed, dt, dt); };
    hooks.frameTweens = [](float scaled, float unscaled) {
        engine::TweenManager::Instance().Update(engine::UpdateType::Normal, scaled, unscaled);
    };
    engine::PhysicsWorld::Install();
    // A window plays sound on the sound card (or silently when there is none).
    // Headless, nobody hears it: nothing is mixed unless a run asks for the mix
    // with ZORBEL_AUDIO=loopback (sound rendered into memory exactly as fast as the
    // game runs) or ZORBEL_AUDIO=device.
    engine::Audio::Init(mode == OutputMode::Headless ? HeadlessAudio() : engine::AudioOutputKind::Device);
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
