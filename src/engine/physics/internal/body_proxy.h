#pragma once
// The physics library's side of one Rigidbody: the body, its compound shape
// made of the colliders on the body's object, and what the body last wrote
// to (or read from) its object.
#include <btBulletDynamicsCommon.h>
#include <memory>
#include <vector>

#include "engine/physics/internal/aabb.h"
#include "engine/physics/internal/pose.h"
#include "engine/physics/rigidbody.h"

namespace engine::physics_detail {

struct WorldState;

struct BodyProxy {
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<Collider*> colliders;  // attached, in attach order
    int slot = -1;  // index in WorldState::bodies while enabled
    bool inWorld = false;
    Pose objectPose;  // the object's world pose as the body last saw it
    Vector3 shapeScale{1, 1, 1};  // the lossy scale the compound was built for
};

// Life of a body in the world (rigidbody_sync.cpp).
struct BodySync {
    static void Enable(Rigidbody& rb, WorldState& world);
    static void Disable(Rigidbody& rb, WorldState& world);
    static void Attach(Rigidbody& rb, Collider& collider, WorldState& world);
    static void Detach(Rigidbody& rb, Collider& collider, WorldState& world);
    // Rebuilds the compound (leaving `skip` out) and the mass properties.
    static void RebuildShape(Rigidbody& rb, WorldState& world, const Collider* skip = nullptr);
    // Mass, kinematic flag, gravity, damping and inertia into the library.
    static void ApplySettings(Rigidbody& rb, WorldState& world);
    // Before a step: kinematic bodies follow their objects; dynamic ones moved from code teleport.
    static void TakeObjectPose(Rigidbody& rb);
    // After a step: dynamic bodies move their objects.
    static void WriteObjectPose(Rigidbody& rb);
    // The region the body can reach within `dt`.
    static Aabb Reach(const Rigidbody& rb, float dt);
    // Centre of mass and inertia derived from the attached colliders.
    static Vector3 DerivedCenterOfMass(const Rigidbody& rb);
    static Vector3 DerivedInertia(const Rigidbody& rb);
};

}  // namespace engine::physics_detail
