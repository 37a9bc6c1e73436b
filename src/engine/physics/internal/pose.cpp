/*
 * Turns chains of local placements into one world pose, and a box in local space into the upright
 * world box around it, which the collider sync uses as a group's bound.
 */
#include "engine/physics/internal/pose.h"

#include "engine/physics/internal/aabb.h"

namespace engine::physics_detail {

Pose WorldPoseOf(const GameObject* object)
{
    if (!object) return {};
    // Root first: collect the chain, then compose downwards.
    constexpr int kMaxDepth = 64;
    const GameObject* chain[kMaxDepth];
    int depth = 0;
    for (const GameObject* o = object; o && depth < kMaxDepth; o = o->parent()) chain[depth++] = o;
    Pose pose;
    const GameObject* top = chain[depth - 1];
    // With 70 objects in the chain, the lowest 64 are held here and the call works out the 6 above
    // them.
    if (top->parent()) pose = WorldPoseOf(top->parent());  // deeper than kMaxDepth
    for (int i = depth - 1; i >= 0; --i) {
        const Transform* t = chain[i]->transform();
        pose = pose.Compose(t->LocalPosition(), t->LocalRotation(), t->LocalScale());
    }
    return pose;
}

Aabb TransformedBox(const Vector3& localCenter, const Vector3& localHalf, const Vector3& position,
    const Quaternion& rotation, const Vector3& scale)
{
    const glm::mat3 r = glm::mat3_cast(rotation);
    const Vector3 half = glm::abs(scale) * localHalf;
    // Absolute columns add up the reach along each axis: a quarter turn about z makes half extents
    // (1, 2, 3) into (2, 1, 3).
    const Vector3 extent = glm::abs(r[0]) * half.x + glm::abs(r[1]) * half.y + glm::abs(r[2]) * half.z;
    return Aabb::FromCenter(position + rotation * (scale * localCenter), extent);
}

}  // namespace engine::physics_detail
