/*
 * Creates the ball's two looping particle systems, each on a new child object of the given parent.
 * They are set up the same way, with sizes tied to kBallRadius and colours that fade to clear, and
 * differ mainly in emitter shape, density and whether they start by themselves. The returned
 * pointers let the caller start and stop them.
 */
#include "game/scene/content/particle_effects.h"

#include "game/scene/content/content_layout.h"

namespace Zorbel::Content {

engine::ParticleSystem* AddTrailEffect(engine::GameObject* parent)
{
    engine::GameObject* object = engine::GameObject::Create("Trail", parent);
    auto* ps = object->AddComponent<engine::ParticleSystem>();
    ps->main.duration = 1;
    ps->main.looping = true;
    ps->main.playOnAwake = true;
    ps->main.startLifetime = {0.25f, 0.4f};
    ps->main.startSpeed = {0.1f, 0.3f};
    ps->main.startSize = {kBallRadius * 1.2f, kBallRadius * 1.6f};
    ps->main.startColor = {1, 1, 1, 0.7f};
    ps->main.startColorMax = {0.9f, 0.95f, 1, 0.5f};
    ps->main.simulationSpace = engine::SimulationSpace::World;
    // At 60 particles a second living at most 0.4 s, about 24 are alive at once, so the cap of 40
    // is not reached in steady running.
    ps->main.maxParticles = 40;
    ps->emission.rateOverTime = 60;
    ps->shape.shape = engine::EmitShape::Sphere;
    ps->shape.radius = kBallRadius * 0.5f;
    ps->overLifetime.enabled = true;
    ps->overLifetime.endColor = {1, 1, 1, 0};
    ps->overLifetime.endSize = 0.2f;
    return ps;
}

engine::ParticleSystem* AddFireEffect(engine::GameObject* parent)
{
    engine::GameObject* object = engine::GameObject::Create("Fire", parent);
    auto* ps = object->AddComponent<engine::ParticleSystem>();
    ps->main.duration = 1;
    ps->main.looping = true;
    // Off at the start, since a new ball is not in fire mode.
    ps->main.playOnAwake = false;
    ps->main.startLifetime = {0.2f, 0.45f};
    ps->main.startSpeed = {0.8f, 1.6f};
    ps->main.startSize = {kBallRadius * 1.0f, kBallRadius * 2.0f};
    ps->main.startColor = {1.0f, 0.85f, 0.2f, 1};
    ps->main.startColorMax = {1.0f, 0.25f, 0.05f, 0.9f};
    ps->main.simulationSpace = engine::SimulationSpace::World;
    // 160 a second for at most 0.45 s gives about 72 alive, again below the cap.
    ps->main.maxParticles = 120;
    ps->emission.rateOverTime = 160;
    ps->shape.shape = engine::EmitShape::Cone;
    ps->shape.radius = kBallRadius;
    ps->shape.angle = 30;
    ps->overLifetime.enabled = true;
    ps->overLifetime.endColor = {0.8f, 0.1f, 0.0f, 0};
    ps->overLifetime.endSize = 0.3f;
    return ps;
}

}  // namespace Zorbel::Content
