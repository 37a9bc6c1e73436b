#include <algorithm>
#include <cmath>

#include "engine/physics/collider.h"
#include "engine/physics/internal/body_proxy.h"
#include "engine/physics/internal/bullet_math.h"
#include "engine/physics/internal/collider_proxy.h"
#include "engine/physics/internal/world_state.h"

namespace engine::physics_detail {
namespace {

// Bullet treats mass 0 as static, so a dynamic body is never given less than this.
constexpr float kMinMass = 1e-7f;

// Bullet puts a body's origin at its centre of mass, hence the rotated offset. A derived centre of
// mass already includes the object's scale, so none is applied here.
btTransform BodyTransform(const Rigidbody& rb, const Pose& pose)
{
    return ToBt(pose.rotation, pose.position + pose.rotation * rb.centerOfMass());
}

// A hull counts as the box around its points. A sphere of radius 0.5 under scale (1, 2, 1) gets r
// = 1 and volume 4.18879.
float Volume(const Collider& c, const Vector3& scale)
{
    const LocalShape s = LocalShapeOf(c);
    if (s.round) {
        const float r = s.radius * MaxAbs(scale);
        return 4.18879f * r * r * r;
    }
    const Vector3 size = glm::abs(scale) * s.half * 2.0f;
    return size.x * size.y * size.z;
}

// Bullet's damping keeps (1 - d) of the speed per second; ours is the usual
// per-second drag coefficient.
float Damping(float drag) { return std::clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 1.0f); }

}  // namespace

// Averages the scaled collider centres by volume: volumes 1 and 3 centred at x = 0 and x = 4 give
// 12 / 4 = 3. It reads shapeScale, so RebuildShape must set that first.
Vector3 BodySync::DerivedCenterOfMass(const Rigidbody& rb)
{
    const Vector3 scale = rb.proxy_->shapeScale;
    Vector3 sum(0);
    float total = 0;
    for (const Collider* c : rb.proxy_->colliders) {
        const float v = Volume(*c, scale);
        sum += v * (scale * LocalShapeOf(*c).center);
        total += v;
    }
    return total > 0 ? sum / total : Vector3(0);
}

// Bullet measures a compound's inertia on its bounding box. The floor matters because setMassProps
// reads a zero component as an axis that cannot turn.
Vector3 BodySync::DerivedInertia(const Rigidbody& rb)
{
    const BodyProxy& p = *rb.proxy_;
    if (p.compound->getNumChildShapes() == 0) return Vector3(1);
    btVector3 inertia;
    p.compound->calculateLocalInertia(std::max(rb.mass_, kMinMass), inertia);
    return glm::max(FromBt(inertia), Vector3(1e-6f));
}

// The body is out of the world while its shape and origin change. The centre of mass is settled
// before the children are placed relative to it, and ApplySettings comes last because derived
// inertia is measured on the new compound.
void BodySync::RebuildShape(Rigidbody& rb, WorldState& world, const Collider* skip)
{
    BodyProxy& p = *rb.proxy_;
    const bool wasIn = p.inWorld;
    if (wasIn) world.bullet->world.removeRigidBody(p.body.get());
    p.inWorld = false;

    const Pose pose = WorldPoseOf(rb.gameObject());
    p.shapeScale = pose.scale;
    if (rb.autoCenterOfMass_) rb.centerOfMass_ = DerivedCenterOfMass(rb);
    auto compound = std::make_unique<btCompoundShape>();
    const Pose bodyFrame{-rb.centerOfMass_, Quaternion(1, 0, 0, 0), pose.scale};
    for (Collider* c : p.colliders) {
        if (c == skip) continue;
        ColliderProxy& proxy = ProxyAccess::Proxy(*c);
        ApplyScale(c->shape(), proxy, pose.scale);
        compound->addChildShape(ShapeTransform(*c, bodyFrame), proxy.shape.get());
    }
    p.body->setCollisionShape(compound.get());
    p.compound = std::move(compound);
    p.body->setWorldTransform(BodyTransform(rb, pose));
    p.body->setInterpolationWorldTransform(p.body->getWorldTransform());
    p.objectPose = pose;

    if (wasIn) {
        world.bullet->world.addRigidBody(p.body.get());
        p.inWorld = true;
    }
    ApplySettings(rb, world);
}

void BodySync::ApplySettings(Rigidbody& rb, WorldState& world)
{
    BodyProxy& p = *rb.proxy_;
    btRigidBody& b = *p.body;
    const bool wasIn = p.inWorld;
    // Bullet picks a body's collision group from its static and kinematic flags when it is added,
    // so the flags are changed while it is out.
    if (wasIn) world.bullet->world.removeRigidBody(&b);

    if (rb.autoInertia_) rb.inertiaTensor_ = DerivedInertia(rb);
    int flags = b.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (rb.isKinematic_) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        b.setMassProps(0, btVector3(0, 0, 0));
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
        b.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        b.setMassProps(std::max(rb.mass_, kMinMass), ToBt(rb.inertiaTensor_));
        b.forceActivationState(ACTIVE_TAG);
        b.setDeactivationTime(0);
    }
    // Written after setMassProps, which marks a body of mass 0 as static; this takes that mark off
    // a kinematic body again.
    b.setCollisionFlags(flags);
    b.setDamping(Damping(rb.drag_), Damping(rb.angularDrag_));
    b.setFlags(rb.useGravity_ ? (b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY) : (b.getFlags() | BT_DISABLE_WORLD_GRAVITY));
    b.updateInertiaTensor();

    if (wasIn) world.bullet->world.addRigidBody(&b);
    // After adding: the world hands its gravity only to bodies that use it.
    b.setGravity(rb.useGravity_ && !rb.isKinematic_ ? ToBt(world.gravity) : btVector3(0, 0, 0));
}

void BodySync::Enable(Rigidbody& rb, WorldState& world)
{
    BodyProxy& p = *rb.proxy_;
    if (p.slot >= 0) return;
    p.slot = static_cast<int>(world.bodies.size());
    world.bodies.push_back(&rb);
    for (const auto& component : rb.gameObject()->Components())
        if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->IsInWorld() && !c->body_) {
            c->body_ = &rb;
            p.colliders.push_back(c);
            world.colliders.SetAttached(c, true);
        }
    world.bullet->world.addRigidBody(p.body.get());
    p.inWorld = true;
    RebuildShape(rb, world);
    // A body shown again starts at rest where its object now stands.
    p.body->setLinearVelocity(btVector3(0, 0, 0));
    p.body->setAngularVelocity(btVector3(0, 0, 0));
    p.body->clearForces();
    p.body->activate(true);
}

void BodySync::Disable(Rigidbody& rb, WorldState& world)
{
    BodyProxy& p = *rb.proxy_;
    if (p.slot < 0) return;
    if (p.inWorld) world.bullet->world.removeRigidBody(p.body.get());
    p.inWorld = false;
    for (Collider* c : p.colliders) {
        c->body_ = nullptr;
        world.colliders.SetAttached(c, false);
    }
    p.colliders.clear();
    // Drop the collider shapes: they may go before this body does.
    p.compound = std::make_unique<btCompoundShape>();
    p.body->setCollisionShape(p.compound.get());

    // Swaps with the last: disabling A in A, B, C leaves C, B, with C in slot 0. If this body is
    // itself the last, its slot is rewritten here, so it is set to -1 only at the end.
    Rigidbody* last = world.bodies.back();
    world.bodies[static_cast<size_t>(p.slot)] = last;
    last->proxy_->slot = p.slot;
    world.bodies.pop_back();
    p.slot = -1;
}

void BodySync::Attach(Rigidbody& rb, Collider& c, WorldState& world)
{
    if (c.body_ || rb.proxy_->slot < 0) return;
    c.body_ = &rb;
    rb.proxy_->colliders.push_back(&c);
    world.colliders.SetAttached(&c, true);
    RebuildShape(rb, world);
}

void BodySync::Detach(Rigidbody& rb, Collider& c, WorldState& world)
{
    auto& list = rb.proxy_->colliders;
    list.erase(std::remove(list.begin(), list.end(), &c), list.end());
    c.body_ = nullptr;
    RebuildShape(rb, world);
}

void BodySync::TakeObjectPose(Rigidbody& rb)
{
    BodyProxy& p = *rb.proxy_;
    const Pose pose = WorldPoseOf(rb.gameObject());
    if (pose == p.objectPose) return;
    p.objectPose = pose;
    p.body->setWorldTransform(BodyTransform(rb, pose));
    // A kinematic body keeps its old interpolation transform, because Bullet derives its velocity
    // from the difference between the two.
    if (!rb.isKinematic_) {
        // Moved from code: a teleport, not a motion.
        p.body->setInterpolationWorldTransform(p.body->getWorldTransform());
        p.body->activate(true);
    }
}

// Undoes BodyTransform: a body at (5, 0, 0), turned 90 degrees about z, with centre of mass (1, 0,
// 0) puts its object at (5, -1, 0).
void BodySync::WriteObjectPose(Rigidbody& rb)
{
    BodyProxy& p = *rb.proxy_;
    if (rb.isKinematic_) return;
    const btTransform& t = p.body->getWorldTransform();
    const Quaternion rotation = glm::normalize(FromBt(t.getRotation()));
    Transform* transform = rb.transform();
    transform->SetRotation(rotation);
    transform->SetPosition(FromBt(t.getOrigin()) - rotation * rb.centerOfMass_);
    // Read back rather than computed, so that rounding in the transform does not look like a move
    // to TakeObjectPose.
    p.objectPose = WorldPoseOf(rb.gameObject());
}

// Grows the box both ways by the distance covered at the present speed: x from 0 to 1, moving at
// -3 for 0.5 seconds, becomes -1.5 to 2.5.
Aabb BodySync::Reach(const Rigidbody& rb, float dt)
{
    const btRigidBody& b = *rb.proxy_->body;
    btVector3 min, max;
    b.getAabb(min, max);
    Aabb box{FromBt(min), FromBt(max)};
    const Vector3 sweep = glm::abs(FromBt(b.getLinearVelocity())) * dt;
    box.min -= sweep;
    box.max += sweep;
    return box;
}

}  // namespace engine::physics_detail
