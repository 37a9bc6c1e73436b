#pragma once
// Particle systems, simulated without a GPU in the frame's Update so that the
// same effects run headless. Particles live in a fixed-capacity array made
// when the system first plays (main.maxParticles); the frame allocates nothing.
//
// Life of a system:
//   Play    starts emitting from time 0 (a system already playing goes on unchanged)
//   emits   main.duration seconds, then again from 0 when looping, else stops emitting
//   Stop    stops emitting at once; the particles already out live their lives
//   isPlaying  from Play until stopped, or until a finished non-looping system's last particle dies
//   IsAlive    emitting or any particle left
// Child systems are the particle systems on objects below this one; Play, Stop,
// Clear and IsAlive include them unless asked not to (IsAlive only counts
// children whose objects are active, since hidden systems do not advance).
// Random draws come from the system's own stream, never from the game's shared
// one, so effects cannot change the levels the generator makes.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/render_registry.h"

namespace engine {

struct Particle {
    Vector3 position;  // world or local, per main.simulationSpace
    Vector3 velocity;
    Color startColor;
    Color color;
    float startSize = 1;
    float size = 1;
    float age = 0;
    float lifetime = 1;
};

enum class SimulationSpace { Local, World };
enum class EmitShape { Point, Sphere, Cone, Circle };

class ParticleSystem : public Component {
public:
    struct Range {
        float min = 1, max = 1;
    };
    struct MainModule {
        float duration = 1;
        bool looping = true;
        bool playOnAwake = true;  // plays whenever the object is enabled (read at its next step,
                                  // so it can still be cleared right after AddComponent)
        Range startLifetime{1, 1};
        Range startSpeed{5, 5};
        Range startSize{1, 1};
        Color startColor = Color::White();
        Color startColorMax = Color::White();  // each particle takes a colour between the two
        float gravityModifier = 0;  // times 9.81 downwards
        SimulationSpace simulationSpace = SimulationSpace::Local;
        int maxParticles = 100;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10;  // particles per second
        int burstCount = 0;  // emitted at burstTime in every cycle
        float burstTime = 0;
    };
    struct ShapeModule {
        EmitShape shape = EmitShape::Cone;
        float radius = 0;
        float angle = 25;  // cone half-angle, degrees, around the local +y axis
    };
    struct OverLifetime {
        bool enabled = false;
        Color endColor{1, 1, 1, 0};  // multiplies the start colour at the end of life
        float endSize = 1;  // multiplies the start size at the end of life
    };
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    OverLifetime overLifetime;

    ParticleSystem();
    ParticleSystem(const ParticleSystem& other);
    std::unique_ptr<Component> CloneComponent() const override { return CloneAs(*this); }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Emits n particles at once, playing or not (up to the capacity).
    void Emit(int count);
    bool IsAlive(bool withChildren = true) const;
    bool isPlaying() const { return playing_ || AwakePlayPending(); }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_ && count_ == 0; }
    float time() const { return time_; }

    // Advances this system alone by dt seconds (Update does this with the frame time).
    void Simulate(float dt);

    int particleCount() const { return count_; }
    const Particle* particles() const { return particles_.data(); }
    // Where particle i is in the world.
    Vector3 WorldPosition(int index) const;

    // Drawn with this material (a soft round billboard); the renderer has a default.
    const MaterialPtr& material() const { return material_; }
    void SetMaterial(MaterialPtr m) { material_ = std::move(m); }
    void SetRandomSeed(uint32_t seed) { rng_ = seed ? seed : 1u; }

    static const std::vector<ParticleSystem*>& All() { return RenderRegistry<ParticleSystem>::All(); }

private:
    friend class RenderRegistry<ParticleSystem>;
    template <class F>
    void ForEachChildSystem(const F& f, bool activeOnly) const;
    void EnsureCapacity();
    void EmitOne();
    float Random01();
    float RandomIn(const Range& r) { return r.min + (r.max - r.min) * Random01(); }
    bool AwakePlayPending() const { return awakePending_ && main.playOnAwake; }

    std::vector<Particle> particles_;
    int count_ = 0;
    float time_ = 0;
    float emitAccumulator_ = 0;
    bool burstDone_ = false;
    bool playing_ = false;
    bool emitting_ = false;
    bool awakePending_ = false;
    uint32_t rng_ = 1;
    MaterialPtr material_;
    int registrySlot_ = -1;
};

}  // namespace engine
