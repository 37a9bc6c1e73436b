#pragma once
// A rigid body: the object is moved by physics (gravity, impulses, contacts)
// every physics step, or, while kinematic ("frozen"), the body follows the
// object and nothing pushes it.
//
// The body's shape is made of the enabled colliders on its own object; a body
// without colliders still falls but touches nothing. Moving the object from
// code (or moving a parent) teleports the body there before the next step;
// velocities are kept. A body whose object is shown again, or that is frozen
// or released, starts at rest.
#include <memory>

#include "engine/core/component.h"

namespace engine {

class Collider;
class PhysicsWorld;

namespace physics_detail {
struct BodyProxy;
struct BodySync;
}  // namespace physics_detail

enum class ForceMode {
    Force,  // mass x acceleration, spread over the next physics step
    Acceleration,  // like Force, mass ignored
    Impulse,  // an instant change of momentum
    VelocityChange,  // an instant change of velocity, mass ignored
};

class Rigidbody : public Component {
public:
    // Data for other systems: never stepped by the scene.
    bool StepsEachFrame() const override { return false; }
    Rigidbody();
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float mass);
    // Frozen: physics no longer moves the body; it follows its object.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);

    // Kinematic bodies report and keep no velocity.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    Vector3 angularVelocity() const;  // radians per second, world axes
    void SetAngularVelocity(const Vector3& velocity);

    // Centre of mass relative to the object's origin, in the object's rotated
    // (unscaled) frame; derived from the colliders until set.
    const Vector3& centerOfMass() const { return centerOfMass_; }
    void SetCenterOfMass(const Vector3& local);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;
    // Diagonal inertia tensor about the centre of mass; derived from the colliders and mass until set.
    const Vector3& inertiaTensor() const { return inertiaTensor_; }
    void SetInertiaTensor(const Vector3& inertia);
    void ResetInertiaTensor();

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddImpulse(const Vector3& impulse) { AddForce(impulse, ForceMode::Impulse); }
    // A push away from an explosion at `center`: along the line from the
    // centre (moved down by `upwardsModifier`, which lifts bodies) to the
    // body's centre of mass, with the strength falling linearly from `force`
    // at the centre to 0 at `radius`; bodies beyond the radius are untouched.
    // A radius of 0 pushes with the full force at any distance. An instant
    // impulse unless another mode is asked for (the broken ball is blown apart at once).
    void AddExplosionForce(float force, const Vector3& center, float radius, float upwardsModifier = 0,
        ForceMode mode = ForceMode::Impulse);

    bool IsSleeping() const;
    void WakeUp();
    bool IsInWorld() const;

    std::unique_ptr<Component> CloneComponent() const override { return CloneAs(*this); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;
    friend struct physics_detail::BodySync;

    float mass_ = 1;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    Vector3 centerOfMass_{0, 0, 0};
    Vector3 inertiaTensor_{1, 1, 1};
    bool autoCenterOfMass_ = true;
    bool autoInertia_ = true;
    std::unique_ptr<physics_detail::BodyProxy> proxy_;  // the library's body, kept while out of the world too
};

}  // namespace engine
