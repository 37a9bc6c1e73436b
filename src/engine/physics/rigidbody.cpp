/*
 * Keeps a body's settings in plain fields and mirrors them into a Bullet body that each component
 * owns for its whole life. Setters turn down values that AcceptFinite refuses, store the rest and,
 * only while the body is in the world, let BodySync bring the Bullet side in line. Velocities have
 * no field: they live in the Bullet body, so they can be set before it enters the world. Forces,
 * by contrast, are dropped unless the body is in the world and not kinematic.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>

#include "engine/physics/internal/body_proxy.h"
#include "engine/physics/internal/bullet_math.h"
#include "engine/physics/internal/finite.h"
#include "engine/physics/internal/world_state.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

using physics_detail::AcceptFinite;
using physics_detail::BodySync;
using physics_detail::FromBt;
using physics_detail::ToBt;

physics_detail::WorldState& World() { return PhysicsWorld::Get().State(); }

std::unique_ptr<physics_detail::BodyProxy> MakeProxy()
{
    PhysicsWorld::Get();  // sets up the library's memory hooks before its first object
    auto p = std::make_unique<physics_detail::BodyProxy>();
    p->compound = std::make_unique<btCompoundShape>();
    // The body keeps a raw pointer to the compound shape, so the proxy must own both. With a null
    // motion state the pose is held by the body alone. Mass 1 and inertia (1, 1, 1) match the
    // defaults of mass_ and inertiaTensor_.
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, p->compound.get(), btVector3(1, 1, 1));
    p->body = std::make_unique<btRigidBody>(info);
    return p;
}

}  // namespace

Rigidbody::Rigidbody()
    : proxy_(MakeProxy())
{
}

// A copy takes the settings but gets a Bullet body of its own. Velocity lives in that body, so the
// clone of a moving object starts with none.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other)
    , mass_(other.mass_)
    , isKinematic_(other.isKinematic_)
    , useGravity_(other.useGravity_)
    , drag_(other.drag_)
    , angularDrag_(other.angularDrag_)
    , centerOfMass_(other.centerOfMass_)
    , inertiaTensor_(other.inertiaTensor_)
    , autoCenterOfMass_(other.autoCenterOfMass_)
    , autoInertia_(other.autoInertia_)
    , proxy_(MakeProxy())
{
}

Rigidbody::~Rigidbody()
{
    // Must happen here: once the base destructor runs, virtual calls no longer reach OnDisable,
    // and proxy_ is gone. Slot 0 counts as held.
    if (proxy_->slot >= 0) BodySync::Disable(*this, World());
}

void Rigidbody::OnEnable() { BodySync::Enable(*this, World()); }
void Rigidbody::OnDisable() { BodySync::Disable(*this, World()); }

bool Rigidbody::IsInWorld() const { return proxy_->inWorld; }

void Rigidbody::SetMass(float mass)
{
    if (!AcceptFinite(mass, "Rigidbody mass")) return;
    mass_ = std::max(mass, 0.0f);
    if (IsInWorld()) BodySync::ApplySettings(*this, World());
}

void Rigidbody::SetIsKinematic(bool kinematic)
{
    // Without this return, setting the same value again would stop a moving body.
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    // Either way the body starts from where its object stands, at rest.
    proxy_->body->setLinearVelocity(btVector3(0, 0, 0));
    proxy_->body->setAngularVelocity(btVector3(0, 0, 0));
    if (!IsInWorld()) return;
    proxy_->objectPose = {};
    BodySync::TakeObjectPose(*this);
    BodySync::ApplySettings(*this, World());
}

void Rigidbody::SetUseGravity(bool use)
{
    useGravity_ = use;
    if (IsInWorld()) BodySync::ApplySettings(*this, World());
}

void Rigidbody::SetDrag(float drag)
{
    if (!AcceptFinite(drag, "Rigidbody drag")) return;
    drag_ = std::max(drag, 0.0f);
    if (IsInWorld()) BodySync::ApplySettings(*this, World());
}

void Rigidbody::SetAngularDrag(float drag)
{
    if (!AcceptFinite(drag, "Rigidbody angular drag")) return;
    angularDrag_ = std::max(drag, 0.0f);
    if (IsInWorld()) BodySync::ApplySettings(*this, World());
}

Vector3 Rigidbody::velocity() const { return isKinematic_ ? Vector3(0) : FromBt(proxy_->body->getLinearVelocity()); }

void Rigidbody::SetVelocity(const Vector3& velocity)
{
    if (!AcceptFinite(velocity, "Rigidbody velocity")) return;
    if (isKinematic_) return;
    proxy_->body->setLinearVelocity(ToBt(velocity));
    // Bullet's velocity setters leave a sleeping body asleep, and a sleeping body is not moved, so
    // the new velocity would wait until something else woke it.
    if (IsInWorld()) proxy_->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const
{
    return isKinematic_ ? Vector3(0) : FromBt(proxy_->body->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity)
{
    if (!AcceptFinite(velocity, "Rigidbody angular velocity")) return;
    if (isKinematic_) return;
    proxy_->body->setAngularVelocity(ToBt(velocity));
    if (IsInWorld()) proxy_->body->activate(true);
}

void Rigidbody::SetCenterOfMass(const Vector3& local)
{
    if (!AcceptFinite(local, "Rigidbody centre of mass")) return;
    autoCenterOfMass_ = false;
    centerOfMass_ = local;
    // A rebuild rather than ApplySettings, because a Bullet body's origin is its centre of mass:
    // moving the centre shifts the collider shapes relative to it.
    if (IsInWorld()) BodySync::RebuildShape(*this, World());
}

void Rigidbody::ResetCenterOfMass()
{
    autoCenterOfMass_ = true;
    if (IsInWorld())
        BodySync::RebuildShape(*this, World());
    else
        centerOfMass_ = BodySync::DerivedCenterOfMass(*this);
}

Vector3 Rigidbody::worldCenterOfMass() const
{
    // The Bullet origin already is the centre of mass. Outside the world it is worked out from the
    // object, without scale: position (1, 0, 0), a quarter turn about z and a local centre of (0,
    // 2, 0) give (-1, 0, 0).
    if (IsInWorld()) return FromBt(proxy_->body->getWorldTransform().getOrigin());
    const Transform* t = transform();
    return t ? t->Position() + t->Rotation() * centerOfMass_ : centerOfMass_;
}

void Rigidbody::SetInertiaTensor(const Vector3& inertia)
{
    if (!AcceptFinite(inertia, "Rigidbody inertia tensor")) return;
    autoInertia_ = false;
    inertiaTensor_ = glm::max(inertia, Vector3(0));
    if (IsInWorld()) BodySync::ApplySettings(*this, World());
}

void Rigidbody::ResetInertiaTensor()
{
    autoInertia_ = true;
    if (IsInWorld())
        BodySync::ApplySettings(*this, World());
    else
        inertiaTensor_ = BodySync::DerivedInertia(*this);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode)
{
    if (!AcceptFinite(force, "Rigidbody force")) return;
    if (!IsInWorld() || isKinematic_) return;
    btRigidBody& b = *proxy_->body;
    switch (mode) {
    case ForceMode::Force: b.applyCentralForce(ToBt(force)); break;
    // Multiplying by the mass cancels Bullet's division by it: acceleration 3 on mass 4 becomes
    // force 12. The floor keeps a mass of 0 from turning the push into a zero force.
    case ForceMode::Acceleration: b.applyCentralForce(ToBt(force * std::max(mass_, 1e-7f))); break;
    case ForceMode::Impulse: b.applyCentralImpulse(ToBt(force)); break;
    case ForceMode::VelocityChange: b.setLinearVelocity(b.getLinearVelocity() + ToBt(force)); break;
    }
    b.activate(true);
}

void Rigidbody::AddExplosionForce(
    float force, const Vector3& center, float radius, float upwardsModifier, ForceMode mode)
{
    if (!IsInWorld() || isKinematic_) return;
    if (!AcceptFinite(Vector3(force, radius, upwardsModifier), "Rigidbody explosion")
        || !AcceptFinite(center, "Rigidbody explosion centre"))
        return;
    BodySync::TakeObjectPose(*this);  // a body just placed from code explodes from there
    const Vector3 body = FromBt(proxy_->body->getWorldTransform().getOrigin());
    const float distance = glm::length(body - center);
    // A radius of 0 or less skips both this cut-off and the falloff below.
    if (radius > 0 && distance >= radius) return;
    // Force 10 with radius 4 at distance 1 gives 10 * (1 - 1/4) = 7.5.
    const float strength = radius > 0 ? force * (1.0f - distance / radius) : force;
    // The upward modifier lowers the apparent centre, so pushes gain lift.
    const Vector3 away = body - (center - Vector3(0, upwardsModifier, 0));
    const float length = glm::length(away);
    // The falloff used the real centre, so the modifier changes only the direction: a body at (3,
    // 0, 0), centre at the origin and modifier 4 give (3, 4, 0) / 5 = (0.6, 0.8, 0). A body on the
    // lowered centre has no direction and is pushed straight up instead of dividing by zero.
    const Vector3 direction = length > 1e-6f ? away / length : Vector3(0, 1, 0);
    AddForce(direction * strength, mode);
}

// A body that Bullet has merely marked as ready to sleep still counts as awake.
bool Rigidbody::IsSleeping() const { return IsInWorld() && proxy_->body->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::WakeUp()
{
    if (IsInWorld()) proxy_->body->activate(true);
}

}  // namespace engine
