#pragma once
// The physics library's side of one collider: its shape (scaled to the
// object's lossy scale) and, while the collider is static, the collision
// object that stands for it in the simulation.
#include <btBulletDynamicsCommon.h>
#include <memory>

#include "engine/physics/collider.h"
#include "engine/physics/internal/aabb.h"
#include "engine/physics/internal/pose.h"

namespace engine::physics_detail {

// A collider's extent in its object's local, unscaled space.
struct LocalShape {
    Vector3 center{0, 0, 0};
    Vector3 half{0, 0, 0};
    float radius = 0;  // spheres only
    bool round = false;  // a sphere keeps its roundness under any scale
};

struct ColliderProxy {
    std::unique_ptr<btCollisionShape> shape;
    btCollisionObject object;  // static stand-in, in the simulation while not part of a body
    bool objectInWorld = false;  // in the library's world (also while parked)
    // Switched on again after parking, but not yet moved to where it stands
    // now: until then it matches nothing in the library.
    bool awaitingPlacement = false;
    Vector3 appliedScale{0, 0, 0};  // the scale last given to `shape`
};

struct ProxyAccess {
    static ColliderProxy& Proxy(Collider& c);  // made on first use
};

LocalShape LocalShapeOf(const Collider& collider);
// The box around the collider placed at `pose` (its object's world or parent-space pose).
Aabb ShapeBox(const LocalShape& shape, const Pose& pose);

// Rebuilds the shape after a change of size, radius or points.
void RebuildShape(const Collider& collider, ColliderProxy& proxy);
// Gives the shape the object's lossy scale (cheap when unchanged).
void ApplyScale(ColliderShape kind, ColliderProxy& proxy, const Vector3& scale);
// The shape's centre in its object's local space (zero for hulls, whose points carry it).
Vector3 ShapeCenter(const Collider& collider);
// Where the shape's own origin lies for an object at `world` (the centre offset applied).
btTransform ShapeTransform(const Collider& collider, const Pose& world);

// Exact test of a sphere against the collider at its object's world pose.
bool SphereTouches(
    const Collider& collider, ColliderProxy& proxy, const Pose& world, const Vector3& center, float radius);

}  // namespace engine::physics_detail
