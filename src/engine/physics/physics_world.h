#pragma once
// The one physics world of the process. The frame loop steps it after the
// components' FixedUpdate (engine/setup wires it); tests Reset it between cases.
//
// One step: bodies moved from code take their objects' placement, static
// colliders near any body catch up with their objects, the simulation
// advances by the fixed step, and bodies move their objects. Static colliders
// far from every body are not touched by a step at all: a spinning tower
// costs nothing until a query or a body comes near (queries catch colliders
// up themselves).
#include <memory>

#include "engine/core/types.h"

namespace engine {

namespace physics_detail {
struct WorldState;
}

class PhysicsWorld {
public:
    static PhysicsWorld& Get();
    ~PhysicsWorld();

    void Step(float fixedDelta);
    // Drops every collider and body from the world and restores the default
    // gravity (between tests). Components still alive are out of the world
    // until they are enabled again.
    void Reset();

    static Vector3 DefaultGravity() { return {0, -9.81f, 0}; }
    const Vector3& gravity() const;
    void SetGravity(const Vector3& gravity);

    int ColliderCount() const;
    int BodyCount() const;

    // For the module's own components and queries.
    physics_detail::WorldState& State() { return *state_; }

private:
    PhysicsWorld();
    std::unique_ptr<physics_detail::WorldState> state_;
};

}  // namespace engine
