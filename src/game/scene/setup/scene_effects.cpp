/*
 * Builds two particle effects and the extra camera one of them needs. The splash is registered
 * under its path as a builder the first time it is asked for, and later calls load the same
 * template. The confetti is set up directly under the game camera, so it travels with the view. It
 * sits on the effects layer, which a second camera draws after the interface. Neither effect plays
 * on awake or loops, so the caller has to start each burst.
 */
#include "game/scene/setup/scene_effects.h"

#include "engine/core/layers.h"
#include "engine/core/resources.h"
#include "engine/render/camera.h"
#include "game/screen/particle_disabler.h"

namespace Zorbel {
namespace {
constexpr const char* kSplashPath = "Game/Effects/Splash";
// A camera at this depth or above draws over the interface, dimmer included.
constexpr float kOverInterfaceDepth = 1.0f;

// A twin of the game camera that draws only the effects layer, after the
// dialogs and their dimmer, so a win's confetti falls in front of the panel.
void AddEffectsCamera(engine::GameObject* camera)
{
    engine::GameObject* go = engine::GameObject::Create("EffectsCamera", camera);
    auto* twin = go->AddComponent<engine::Camera>();
    // The lens settings are copied once, at this call, so set up the game camera before the
    // confetti is added.
    if (const engine::Camera* game = camera->GetComponent<engine::Camera>()) {
        twin->SetFieldOfView(game->fieldOfView());
        twin->SetClipPlanes(game->nearClipPlane(), game->farClipPlane());
    }
    // Clearing depth alone keeps the picture already drawn, while nothing in it can hide the
    // confetti.
    twin->SetClearFlags(engine::CameraClear::DepthOnly);
    // The mask holds the single bit of the effects layer, so the scene is not drawn a second time.
    twin->SetCullingMask(1u << engine::Layers::Effects);
    twin->SetDepth(kOverInterfaceDepth);
}
}  // namespace

engine::GameObject* SplashTemplate()
{
    // The check keeps a second call from registering the same path again.
    if (!engine::Resources::HasTemplate(kSplashPath)) {
        engine::Resources::RegisterTemplate(kSplashPath, [](engine::GameObject* root) {
            auto* ps = root->AddComponent<engine::ParticleSystem>();
            ps->main.duration = 0.3f;
            ps->main.looping = false;
            ps->main.playOnAwake = false;
            ps->main.startLifetime = {0.35f, 0.6f};
            ps->main.startSpeed = {0.4f, 1.2f};
            // Drops big enough to read on a phone held at arm's length.
            ps->main.startSize = {0.12f, 0.2f};
            ps->main.startColor = {1, 1, 1, 0.95f};
            ps->main.startColorMax = {0.95f, 0.95f, 1, 0.8f};
            ps->main.gravityModifier = 0.3f;
            // In world space, drops already out stay on their own course when the splash object
            // moves.
            ps->main.simulationSpace = engine::SimulationSpace::World;
            ps->main.maxParticles = 16;
            // With no steady rate, the drops come from the burst alone: 10 at once, within the cap
            // of 16.
            ps->emission.rateOverTime = 0;
            ps->emission.burstCount = 10;
            ps->shape.shape = engine::EmitShape::Circle;
            ps->shape.radius = 0.15f;
            ps->overLifetime.enabled = true;
            ps->overLifetime.endColor = {1, 1, 1, 0};
            ps->overLifetime.endSize = 0.55f;
            root->AddComponent<ParticleDisabler>();
        });
    }
    return engine::Resources::Load(kSplashPath);
}

engine::ParticleSystem* AddConfetti(engine::GameObject* camera)
{
    AddEffectsCamera(camera);
    engine::GameObject* go = engine::GameObject::Create("WinConfetti", camera);
    go->SetLayer(engine::Layers::Effects);
    // The offset is in the camera's space: 2.2 above its centre line and 5 along its z axis.
    go->transform()->SetLocalPosition({0, 2.2f, 5});
    go->transform()->SetLocalRotation(engine::EulerDegrees(180, 0, 0));
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->main.duration = 1.2f;
    ps->main.looping = false;
    ps->main.playOnAwake = false;
    ps->main.startLifetime = {1.2f, 2.0f};
    ps->main.startSpeed = {2.0f, 4.5f};
    ps->main.startSize = {0.08f, 0.16f};
    ps->main.startColor = {1.0f, 0.35f, 0.45f, 1};
    ps->main.startColorMax = {0.3f, 0.8f, 1.0f, 1};
    ps->main.gravityModifier = 0.25f;
    ps->main.simulationSpace = engine::SimulationSpace::World;
    ps->main.maxParticles = 120;
    ps->emission.rateOverTime = 0;
    ps->emission.burstCount = 100;
    ps->shape.shape = engine::EmitShape::Cone;
    ps->shape.angle = 40;
    ps->shape.radius = 0.5f;
    ps->overLifetime.enabled = true;
    ps->overLifetime.endColor = {1, 1, 1, 0.2f};
    return ps;
}

}  // namespace Zorbel
