#pragma once
// Axis-aligned boxes for the cheap rejects of the collider sync and queries.
#include <limits>

#include "engine/core/types.h"

namespace engine::physics_detail {

struct Aabb {
    Vector3 min{std::numeric_limits<float>::max()};
    Vector3 max{-std::numeric_limits<float>::max()};

    static Aabb FromCenter(const Vector3& center, const Vector3& halfExtents)
    {
        return {center - halfExtents, center + halfExtents};
    }
    bool IsEmpty() const { return min.x > max.x; }
    void Merge(const Aabb& other)
    {
        min = glm::min(min, other.min);
        max = glm::max(max, other.max);
    }
    bool Overlaps(const Aabb& o) const
    {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z
            && max.z >= o.min.z;
    }
    bool OverlapsSphere(const Vector3& center, float radius) const
    {
        const Vector3 closest = glm::clamp(center, min, max);
        const Vector3 d = center - closest;
        return glm::dot(d, d) <= radius * radius;
    }
    Vector3 Center() const { return (min + max) * 0.5f; }
    Vector3 HalfExtents() const { return (max - min) * 0.5f; }
};

// The box around a local box (center, half extents) after rotation and scale.
Aabb TransformedBox(const Vector3& localCenter, const Vector3& localHalf, const Vector3& position,
    const Quaternion& rotation, const Vector3& scale);

}  // namespace engine::physics_detail
