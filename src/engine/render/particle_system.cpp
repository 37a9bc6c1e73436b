/*
 * Runs particle effects on the CPU. Update turns a pending awake into Play, then hands the frame
 * time to Simulate, which ages and moves live particles before emitting new ones through EmitOne.
 * Live particles fill the first count_ entries of particles_, in no lasting order. playing_ and
 * emitting_ are separate, so a system that has ended its emission counts as playing until its last
 * particle dies.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"

namespace engine {
namespace {

// Steps a shared counter so that systems built one after another draw different streams. Zero is
// replaced by 1 because xorshift never leaves zero.
uint32_t NextSeed()
{
    static uint32_t counter = 0x9e3779b9u;
    counter = counter * 1664525u + 1013904223u;
    return counter ? counter : 1u;
}

constexpr float kGravity = 9.81f;

}  // namespace

ParticleSystem::ParticleSystem()
    : rng_(NextSeed())
{
}

// Playback state, particles and registry slot keep their defaults. The seed is new, so a clone
// does not repeat the original's random draws.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other)
    , main(other.main)
    , emission(other.emission)
    , shape(other.shape)
    , overLifetime(other.overLifetime)
    , rng_(NextSeed())
    , material_(other.material_)
{
    // A clone starts stopped with no particles, as a fresh copy of the template.
}

void ParticleSystem::OnEnable()
{
    RenderRegistry<ParticleSystem>::Add(this, registrySlot_);
    awakePending_ = true;
}

void ParticleSystem::OnDisable() { RenderRegistry<ParticleSystem>::Remove(this, registrySlot_); }

void ParticleSystem::Update()
{
    if (awakePending_) {
        awakePending_ = false;
        // Children are left out because each one has its own pending flag and its own playOnAwake.
        if (main.playOnAwake) Play(false);
    }
    Simulate(Time::deltaTime());
}

// Calls f on the systems below this object, not those on the object itself, and ends the whole
// walk once f returns true. With activeOnly, an inactive child is skipped along with everything
// under it.
template <class F>
void ParticleSystem::ForEachChildSystem(const F& f, bool activeOnly) const
{
    const GameObject* self = gameObject();
    if (!self) return;
    // Depth-first over the objects below, without building a list.
    struct Walker {
        const F& f;
        bool activeOnly;
        bool operator()(const GameObject* o) const
        {
            for (int i = 0; i < o->ChildCount(); ++i) {
                const GameObject* child = o->GetChild(i);
                if (activeOnly && !child->activeInHierarchy()) continue;
                for (const auto& c : child->Components())
                    if (auto* ps = dynamic_cast<ParticleSystem*>(c.get()))
                        if (f(ps)) return true;
                if ((*this)(child)) return true;
            }
            return false;
        }
    };
    Walker{f, activeOnly}(self);
}

void ParticleSystem::Play(bool withChildren)
{
    awakePending_ = false;
    // count_ is not reset, so particles left from before a Stop live on beside the new cycle's.
    if (!playing_) {
        EnsureCapacity();
        playing_ = true;
        emitting_ = true;
        time_ = 0;
        emitAccumulator_ = 0;
        burstDone_ = false;
    }
    if (withChildren)
        ForEachChildSystem(
            [](ParticleSystem* ps) {
                ps->Play(false);
                return false;
            },
            false);
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior)
{
    // Simulate moves particles whatever this flag says, so those already out finish their lives.
    playing_ = false;
    emitting_ = false;
    awakePending_ = false;
    if (behavior == StopBehavior::StopEmittingAndClear) count_ = 0;
    if (withChildren)
        ForEachChildSystem(
            [behavior](ParticleSystem* ps) {
                ps->Stop(false, behavior);
                return false;
            },
            false);
}

void ParticleSystem::Clear(bool withChildren)
{
    count_ = 0;
    if (withChildren)
        ForEachChildSystem(
            [](ParticleSystem* ps) {
                ps->Clear(false);
                return false;
            },
            false);
}

void ParticleSystem::Emit(int n)
{
    EnsureCapacity();
    for (int i = 0; i < n; ++i) EmitOne();
}

bool ParticleSystem::IsAlive(bool withChildren) const
{
    if (emitting_ || count_ > 0 || AwakePlayPending()) return true;
    if (!withChildren) return false;
    bool alive = false;
    // The assignment is also the return value, so the walk ends at the first live child.
    ForEachChildSystem([&alive](ParticleSystem* ps) { return alive = ps->IsAlive(false); }, true);
    return alive;
}

void ParticleSystem::EnsureCapacity()
{
    const size_t capacity = static_cast<size_t>(std::max(main.maxParticles, 0));
    if (particles_.size() != capacity) {
        particles_.assign(capacity, Particle{});
        count_ = std::min(count_, static_cast<int>(capacity));
    }
}

float ParticleSystem::Random01()
{
    // xorshift32: small, fast, and private to this system.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, which keeps the result at or above 0 and strictly below
    // 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::EmitOne()
{
    // When the array is full the new particle is dropped; no live one is replaced.
    if (count_ >= static_cast<int>(particles_.size())) return;
    // Position and direction in the system's own axes.
    Vector3 pos(0), dir(0, 1, 0);
    switch (shape.shape) {
    case EmitShape::Point: break;
    case EmitShape::Sphere: {
        // An even draw of height and angle gives directions spread evenly over the sphere. The max
        // keeps rounding from handing sqrt a negative number.
        const float z = Random01() * 2 - 1;
        const float a = Random01() * 6.2831853f;
        const float r = std::sqrt(std::max(0.0f, 1 - z * z));
        dir = {r * std::cos(a), z, r * std::sin(a)};
        pos = dir * (shape.radius * Random01());
        break;
    }
    case EmitShape::Cone: {
        const float a = Random01() * 6.2831853f;
        // The clamp keeps tan finite, and the square root spreads directions evenly over the
        // cone's cross-section instead of crowding the axis. At 45 degrees with a draw of 0.25,
        // spread is 1 * 0.5, about 27 degrees off the axis.
        const float spread = std::tan(glm::radians(std::clamp(shape.angle, 0.0f, 89.0f))) * std::sqrt(Random01());
        dir = glm::normalize(Vector3(spread * std::cos(a), 1, spread * std::sin(a)));
        const float r = shape.radius * std::sqrt(Random01());
        pos = {r * std::cos(a), 0, r * std::sin(a)};
        break;
    }
    case EmitShape::Circle: {
        const float a = Random01() * 6.2831853f;
        dir = {std::cos(a), 0, std::sin(a)};
        pos = dir * (shape.radius * Random01());
        break;
    }
    }
    Particle& p = particles_[count_++];
    const float speed = RandomIn(main.startSpeed);
    // World particles are placed once, here, so they stay behind when the object moves; local ones
    // follow it through WorldPosition.
    if (main.simulationSpace == SimulationSpace::World && transform()) {
        p.position = transform()->TransformPoint(pos);
        p.velocity = transform()->Rotation() * dir * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    p.startColor = Lerp(main.startColor, main.startColorMax, Random01());
    p.color = p.startColor;
    p.startSize = p.size = RandomIn(main.startSize);
    p.age = 0;
    // The floor keeps age / lifetime in Simulate from dividing by zero.
    p.lifetime = std::max(RandomIn(main.startLifetime), 1e-4f);
}

void ParticleSystem::Simulate(float dt)
{
    if (dt < 0) dt = 0;
    // Age and move what is out.
    const float fall = -kGravity * main.gravityModifier * dt;
    for (int i = 0; i < count_;) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last live particle fills the gap, and i stays put so that the moved one gets its
            // own step too.
            p = particles_[--count_];
            continue;
        }
        p.velocity.y += fall;
        p.position += p.velocity * dt;
        if (overLifetime.enabled) {
            const float t = p.age / p.lifetime;
            const Color end = overLifetime.endColor;
            // Each factor runs from 1 at birth to the end value at death: a start alpha of 0.8
            // with an end alpha of 0 is 0.4 at half life.
            p.color = {p.startColor.r * (1 + (end.r - 1) * t), p.startColor.g * (1 + (end.g - 1) * t),
                p.startColor.b * (1 + (end.b - 1) * t), p.startColor.a * (1 + (end.a - 1) * t)};
            p.size = p.startSize * (1 + (overLifetime.endSize - 1) * t);
        }
        ++i;
    }
    // Emit new ones over this step, cycle by cycle.
    if (emitting_) {
        // A step may cross the end of a cycle, so it is split there. With duration 1, rate 10,
        // time_ 0.75 and dt 0.5, the first pass adds 2.5 and emits 2; time_ wraps to 0 and the
        // second adds 2.5 to the 0.5 carried over, emitting 3.
        float left = dt;
        while (left >= 0) {
            const float step = std::min(left, std::max(main.duration - time_, 0.0f));
            if (emission.enabled) {
                // burstDone_ limits the burst to one per cycle. time_ + step stops at the
                // duration, so a burstTime beyond that is not reached.
                if (!burstDone_ && emission.burstCount > 0 && time_ + step >= emission.burstTime) {
                    burstDone_ = true;
                    for (int i = 0; i < emission.burstCount; ++i) EmitOne();
                }
                emitAccumulator_ += emission.rateOverTime * step;
                while (emitAccumulator_ >= 1.0f) {
                    emitAccumulator_ -= 1.0f;
                    EmitOne();
                }
            }
            time_ += step;
            left -= step;
            if (time_ < main.duration) break;
            // A duration of zero must end here even when looping: each step would be 0, left would
            // not shrink and the loop would not finish.
            if (!main.looping || main.duration <= 0) {
                emitting_ = false;
                break;
            }
            time_ = 0;
            burstDone_ = false;
            // When the step ends exactly with the cycle, a burst at time 0 waits for the next
            // step.
            if (left <= 0) break;
        }
    }
    // A finished system stops playing with its last particle.
    if (playing_ && !emitting_ && count_ == 0) playing_ = false;
}

// The index is not checked; it must be below particleCount().
Vector3 ParticleSystem::WorldPosition(int index) const
{
    const Vector3& p = particles_[index].position;
    if (main.simulationSpace == SimulationSpace::World || !transform()) return p;
    return transform()->TransformPoint(p);
}

}  // namespace engine
