#include "engine/physics/physics_world.h"

#include "engine/core/static_resets.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/body_proxy.h"
#include "engine/physics/internal/bullet_math.h"
#include "engine/physics/internal/finite.h"
#include "engine/physics/internal/world_state.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {
const engine::StaticReset kReset("PhysicsWorld", [] { PhysicsWorld::Get().Reset(); });
}  // namespace

namespace {

// How far beyond a body's box static colliders are brought up to date.
constexpr float kReachPadding = 0.2f;

// Bullet allocates through its own hooks (malloc by default); routing them
// through operator new makes its allocations visible to whoever counts ours.
void* BulletAlloc(size_t size) { return ::operator new(size); }
void BulletFree(void* memory) { ::operator delete(memory); }

}  // namespace

PhysicsWorld& PhysicsWorld::Get()
{
    static PhysicsWorld world;
    return world;
}

PhysicsWorld::PhysicsWorld()
{
    // Before the first Bullet object exists: memory must be freed by the hook that made it.
    btAlignedAllocSetCustom(BulletAlloc, BulletFree);
    state_ = std::make_unique<physics_detail::WorldState>();
    Reset();
}

PhysicsWorld::~PhysicsWorld()
{
    // Components that outlive the world (static destruction order) then find
    // themselves out of it and leave it alone.
    Reset();
}

void PhysicsWorld::Reset()
{
    physics_detail::WorldState& s = *state_;
    while (!s.bodies.empty()) physics_detail::BodySync::Disable(*s.bodies.back(), s);
    s.colliders.Clear();
    s.colliders.SetWorld(nullptr);
    s.bullet = std::make_unique<physics_detail::BulletWorld>();
    s.colliders.SetWorld(&s.bullet->world);
    s.queriesHitTriggers = true;
    SetGravity(DefaultGravity());
}

const Vector3& PhysicsWorld::gravity() const { return state_->gravity; }

void PhysicsWorld::SetGravity(const Vector3& gravity)
{
    if (!physics_detail::AcceptFinite(gravity, "Physics gravity")) return;
    state_->gravity = gravity;
    state_->bullet->world.setGravity(physics_detail::ToBt(gravity));
}

int PhysicsWorld::ColliderCount() const { return state_->colliders.Count(); }
int PhysicsWorld::BodyCount() const { return static_cast<int>(state_->bodies.size()); }

void PhysicsWorld::Step(float fixedDelta)
{
    physics_detail::WorldState& s = *state_;
    // Without bodies nothing moves by physics, and queries catch the static
    // colliders up themselves: the step is free.
    if (fixedDelta <= 0 || s.bodies.empty()) return;

    physics_detail::Aabb all;
    s.reaches.clear();
    for (Rigidbody* rb : s.bodies) {
        physics_detail::BodyProxy& p = *rb->proxy_;
        if (physics_detail::WorldPoseOf(rb->gameObject()).scale != p.shapeScale)
            physics_detail::BodySync::RebuildShape(*rb, s);
        physics_detail::BodySync::TakeObjectPose(*rb);
        if (!rb->isKinematic() && !p.body->isActive()) continue;
        physics_detail::Aabb reach = physics_detail::BodySync::Reach(*rb, fixedDelta);
        reach.min -= Vector3(kReachPadding);
        reach.max += Vector3(kReachPadding);
        s.reaches.push_back(reach);
        all.Merge(reach);
    }
    if (!s.reaches.empty()) {
        s.colliders.Refresh();
        s.colliders.SyncStatic(s.reaches, all);
    }

    s.bullet->world.stepSimulation(fixedDelta, 0, fixedDelta);

    for (Rigidbody* rb : s.bodies) physics_detail::BodySync::WriteObjectPose(*rb);
}

}  // namespace engine
