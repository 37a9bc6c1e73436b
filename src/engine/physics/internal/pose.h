#pragma once
// World placement of scene objects as position, rotation and lossy scale,
// composed the way Transform composes them, but without building matrices:
// the collider sync walks hundreds of segments per step and must stay cheap.
#include "engine/core/game_object.h"
#include "engine/core/types.h"

namespace engine::physics_detail {

struct Pose {
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1, 1, 1};

    bool operator==(const Pose&) const = default;

    // A point given in this pose's local space, in the outer space.
    Vector3 Apply(const Vector3& local) const { return position + rotation * (scale * local); }
    // The pose of a child placed at `local` inside this one.
    Pose Compose(const Vector3& localPosition, const Quaternion& localRotation, const Vector3& localScale) const
    {
        return {Apply(localPosition), rotation * localRotation, scale * localScale};
    }
};

// World pose of an object (identity for null): its parents' poses composed with its local values.
Pose WorldPoseOf(const GameObject* object);

inline float MaxAbs(const Vector3& v) { return glm::max(glm::abs(v.x), glm::max(glm::abs(v.y), glm::abs(v.z))); }

}  // namespace engine::physics_detail
