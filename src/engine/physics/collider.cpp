/*
 * Keeps a collider's place in the physics world in step with its enabled state, trigger flag and
 * shape. The registry holds the collider itself, while BodySync ties it to a rigid body on the
 * same object.
 */
#include "engine/physics/collider.h"

#include "engine/physics/internal/body_proxy.h"
#include "engine/physics/internal/collider_proxy.h"
#include "engine/physics/internal/world_state.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Collider::Collider(ColliderShape shape)
    : shape_(shape)
{
}

// Registry indices, body and proxy are not copied: a clone starts outside the world and enters
// through its own OnEnable.
Collider::Collider(const Collider& other)
    : Component(other)
    , shape_(other.shape_)
    , isTrigger_(other.isTrigger_)
{
}

Collider::~Collider()
{
    // Normally OnDisable has taken us out; this covers objects freed without hooks.
    if (IsInWorld() || body_ || parkedIndex_ >= 0) {
        physics_detail::WorldState& world = PhysicsWorld::Get().State();
        if (body_) physics_detail::BodySync::Detach(*body_, *this, world);
        world.colliders.Remove(this, false);
        world.colliders.Unpark(this, false);
    }
}

void Collider::OnEnable()
{
    physics_detail::WorldState& world = PhysicsWorld::Get().State();
    world.colliders.Add(this);
    // Attaches only to a body that is already in the world; otherwise the collider starts out
    // static.
    if (auto* rb = gameObject()->GetComponent<Rigidbody>(); rb && rb->IsInWorld())
        physics_detail::BodySync::Attach(*rb, *this, world);
}

void Collider::OnDisable()
{
    physics_detail::WorldState& world = PhysicsWorld::Get().State();
    if (body_) physics_detail::BodySync::Detach(*body_, *this, world);
    const bool destroying = IsDestroying() || gameObject()->IsDestroying();
    world.colliders.Remove(this, !destroying);
}

void Collider::SetIsTrigger(bool trigger)
{
    isTrigger_ = trigger;
    PhysicsWorld::Get().State().colliders.TriggerChanged(this);
}

void Collider::ShapeChanged()
{
    if (!proxy_) return;  // built from the current values on first use
    physics_detail::WorldState& world = PhysicsWorld::Get().State();
    Rigidbody* body = body_;
    // The body lets go of the old shape before it is replaced.
    if (body) physics_detail::BodySync::RebuildShape(*body, world, this);
    world.colliders.ShapeChanged(this);
    if (body) physics_detail::BodySync::RebuildShape(*body, world);
}

}  // namespace engine
