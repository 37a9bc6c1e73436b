/*
 * Connects the subsystems to the main loop's hooks and takes them down again. InstallEngine
 * assigns each hook it handles anew, so a second call replaces the earlier wiring.
 */
#include "engine/setup/engine_setup.h"

#include <cstdlib>
#include <string_view>
#include <utility>

#include "engine/core/loop.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/preference_store.h"
#include "engine/tween/tween_manager.h"

namespace engine {

void InstallEngine(EngineWiring wiring)
{
    FrameLoop::Hooks& hooks = FrameLoop::Main().hooks();
    hooks.platformEvents = std::move(wiring.platformEvents);
    // The fixed step has one length, so it serves as both the scaled and the unscaled time.
    hooks.fixedTweens = [](float dt) { TweenManager::Instance().Update(UpdateType::Fixed, dt, dt); };
    hooks.physicsWorld = [](float fixedDelta) { PhysicsWorld::Get().Step(fixedDelta); };
    hooks.frameTweens
        = [](float scaled, float unscaled) { TweenManager::Instance().Update(UpdateType::Normal, scaled, unscaled); };
    if (wiring.audio) {
        Audio::Init(*wiring.audio);
        hooks.afterLate = [](float unscaled) { Audio::Update(unscaled); };
    } else {
        // Drops a hook left by an earlier install that had audio.
        hooks.afterLate = nullptr;
    }
    hooks.commitSaves = [] { PreferenceStore::CommitCurrent(); };
    hooks.render = std::move(wiring.render);
}

AudioOutputKind HeadlessAudioOutput()
{
    // getenv gives null for an unset variable, which a string_view must not be built from.
    // Unrecognised values fall through to Off.
    const char* asked = std::getenv("ZORBEL_AUDIO");
    const std::string_view kind = asked ? asked : "";
    if (kind == "loopback") return AudioOutputKind::Loopback;
    if (kind == "device") return AudioOutputKind::Device;
    return AudioOutputKind::Off;
}

void ShutdownEngine()
{
    Scene::Current().Clear();
    TweenManager::ResetInstance();
    // This also releases whatever the caller's platformEvents and render functions captured.
    FrameLoop::Main().hooks() = {};
    PhysicsWorld::Get().Reset();
    Audio::Shutdown();
}

}  // namespace engine
