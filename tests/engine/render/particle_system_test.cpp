/*
 * Checks a particle system's life from Play to its last particle: bursts, stopping, capacity,
 * child systems, gravity, simulation space and the game's random stream. Tests build a small
 * one-shot system with MakeSplash, start it with Play or Emit, and mostly step it by hand through
 * Simulate or Run, so its time moves by known amounts. Only the frame test leaves the stepping to
 * the fixture. The counts expected in the tests follow from the numbers set in MakeSplash, so
 * changing one there changes what the tests must expect.
 */
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/render/particle_system.h"
#include "support/engine_fixture.h"

namespace {

using engine::ParticleSystem;

class Particles : public testsupport::EngineTest {
protected:
    // A one-shot splash: a burst of 10 particles living 0.5 s, emitted for 0.2 s.
    static ParticleSystem* MakeSplash(engine::GameObject* parent = nullptr, const char* name = "Splash")
    {
        auto* ps = engine::GameObject::Create(name, parent)->AddComponent<ParticleSystem>();
        // Cleared so that a test's own Play or Emit call is what starts things.
        ps->main.playOnAwake = false;
        ps->main.looping = false;
        // Shorter than the 0.5 s lifetime, which leaves a stretch where emission is over but
        // particles are still out.
        ps->main.duration = 0.2f;
        ps->main.startLifetime = {0.5f, 0.5f};
        // Room for the burst of 10, yet small enough for a test to hit the limit.
        ps->main.maxParticles = 32;
        // With no steady rate the burst is the only source, so counts are exact.
        ps->emission.rateOverTime = 0;
        ps->emission.burstCount = 10;
        return ps;
    }
    static void Run(ParticleSystem* ps, float seconds, float dt = 0.02f)
    {
        // The small margin keeps rounding in the summed t from adding a step: 0.3 s at 0.02 s is
        // 15 steps. A dt of zero would never end the loop.
        for (float t = 0; t < seconds - 1e-6f; t += dt) ps->Simulate(dt);
    }
};

TEST_F(Particles, AStoppedSystemIsNotAliveUntilPlayed)
{
    ParticleSystem* ps = MakeSplash();
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive());
}

TEST_F(Particles, AOneShotEmitsItsBurstThenDiesWhenItsLastParticleDoes)
{
    ParticleSystem* ps = MakeSplash();
    ps->Play();
    ps->Simulate(0.02f);
    EXPECT_EQ(ps->particleCount(), 10);
    // Now at 0.32 s: after the 0.2 s of emission, before the particles' 0.5 s are up.
    Run(ps, 0.3f);  // past the duration: no longer emitting, particles still out
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive());
    // Now at 0.62 s, so the burst released by the first step has run out its 0.5 s.
    Run(ps, 0.3f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(Particles, StopEndsEmissionButLetsParticlesLiveOutUnlessCleared)
{
    ParticleSystem* ps = MakeSplash();
    ps->main.looping = true;
    // Looping with a steady rate, the system would go on by itself, so only Stop can explain an
    // end to new particles.
    ps->emission.rateOverTime = 100;
    ps->Play();
    Run(ps, 0.1f);
    ps->Stop();
    const int out = ps->particleCount();
    EXPECT_GT(out, 0);
    EXPECT_TRUE(ps->IsAlive());
    ps->Simulate(0.02f);
    EXPECT_LE(ps->particleCount(), out);  // nothing new
    // Longer than the 0.5 s lifetime, so even a particle emitted just before Stop is gone.
    Run(ps, 0.6f);
    EXPECT_FALSE(ps->IsAlive());

    ps->Play();
    Run(ps, 0.1f);
    ps->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    // No step is run in between: clearing takes effect at once.
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(Particles, EmitAddsParticlesUpToTheCapacityEvenWhenStopped)
{
    ParticleSystem* ps = MakeSplash();
    ps->Emit(5);
    EXPECT_EQ(ps->particleCount(), 5);
    EXPECT_TRUE(ps->IsAlive());
    EXPECT_FALSE(ps->isPlaying());
    // 5 + 100 would be 105; the surplus over maxParticles is dropped.
    ps->Emit(100);
    EXPECT_EQ(ps->particleCount(), 32);
}

TEST_F(Particles, ChildSystemsPlayStopAndKeepTheParentAlive)
{
    ParticleSystem* parent = MakeSplash(nullptr, "Win");
    ParticleSystem* child = MakeSplash(parent->gameObject(), "Sparks");
    // Four times the parent's lifetime, so the child's particles outlast the parent's.
    child->main.startLifetime = {2, 2};

    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    parent->Simulate(0.02f);
    child->Simulate(0.02f);
    Run(parent, 1.0f);
    // Passing false asks about the parent alone; the default also counts its children.
    EXPECT_FALSE(parent->IsAlive(false));
    EXPECT_TRUE(parent->IsAlive());  // the child's sparks are still out

    parent->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(child->IsAlive());
    EXPECT_FALSE(parent->IsAlive());

    parent->Play(false);
    EXPECT_FALSE(child->isPlaying());
}

TEST_F(Particles, AHiddenChildDoesNotKeepItsParentAlive)
{
    ParticleSystem* parent = MakeSplash(nullptr, "Win");
    ParticleSystem* child = MakeSplash(parent->gameObject(), "Sparks");
    // The parent has no particles and is not playing, so being alive can come only from the child.
    child->Emit(3);
    EXPECT_TRUE(parent->IsAlive());
    child->gameObject()->SetActive(false);
    EXPECT_FALSE(parent->IsAlive());
}

TEST_F(Particles, PlayOnAwakeStartsTheSystemWhenItsObjectIsShown)
{
    auto* object = engine::GameObject::Create("Trail");
    // Hidden before the component is added, so showing the object is what starts it. MakeSplash
    // would not do here, as it turns playOnAwake off.
    object->SetActive(false);
    auto* ps = object->AddComponent<ParticleSystem>();
    EXPECT_FALSE(ps->isPlaying());
    object->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(Particles, TheFrameSimulatesEnabledSystems)
{
    ParticleSystem* ps = MakeSplash();
    ps->Play();
    // No direct Simulate call: the burst can appear only if the frame itself stepped the system.
    Frames(1, 0.02f);
    EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(Particles, WorldSpaceParticlesStayBehindWhenTheSystemMoves)
{
    ParticleSystem* world = MakeSplash(nullptr, "World");
    world->main.simulationSpace = engine::SimulationSpace::World;
    // Without speed of their own, particles show only the effect of moving the object.
    world->main.startSpeed = {0, 0};
    ParticleSystem* local = MakeSplash(nullptr, "Local");
    local->main.startSpeed = {0, 0};
    world->Play();
    local->Play();
    world->Simulate(0.02f);
    local->Simulate(0.02f);
    // Moved after the burst is out: world particles stay at x = 0, local ones are carried along to
    // x = 3.
    world->transform()->SetPosition({3, 0, 0});
    local->transform()->SetPosition({3, 0, 0});
    EXPECT_NEAR(world->WorldPosition(0).x, 0, 1e-5f);
    EXPECT_NEAR(local->WorldPosition(0).x, 3, 1e-5f);
}

TEST_F(Particles, GravityPullsParticlesDown)
{
    ParticleSystem* ps = MakeSplash();
    ps->main.startSpeed = {0, 0};
    ps->main.gravityModifier = 1;
    ps->Play();
    Run(ps, 0.2f);
    // With gravity at 9.81, 0.2 s gives about -1.96; the limit leaves slack for how steps are
    // counted.
    EXPECT_LT(ps->particles()[0].velocity.y, -1.5f);
    EXPECT_LT(ps->particles()[0].position.y, 0);
}

TEST_F(Particles, EffectsNeverDrawFromTheGameRandomStream)
{
    engine::Random::InitState(42);
    const auto before = engine::Random::GetSeed();
    ParticleSystem* ps = MakeSplash();
    ps->shape.shape = engine::EmitShape::Sphere;
    ps->Play();
    Run(ps, 0.2f);
    // An effect drawing from the game's stream would move its state on and change later game
    // results.
    EXPECT_EQ(engine::Random::GetSeed(), before);
}

}  // namespace
