#pragma once
// Small pieces shared by the collider registry's files.
#include <cstdint>
#include <cstring>

#include "engine/physics/internal/collider_registry.h"

namespace engine::physics_detail {

// The library pads boxes by its margins and contact threshold; ours follow suit.
constexpr float kStandInPadding = 0.1f;

inline Pose LocalPose(const Watch& w) { return {w.localPosition, w.localRotation, w.localScale}; }

// Takes in the object's local values: the member's world placement and its
// stand-in are out of date from here on.
inline void ReadLocal(Watch& w, Member& m)
{
    const Transform* t = w.object->transform();
    w.localPosition = t->LocalPosition();
    w.localRotation = t->LocalRotation();
    w.localScale = t->LocalScale();
    m.parentBox = ShapeBox(m.shape, LocalPose(w));
    m.worldDirty = true;
    m.bulletStale = true;
}

inline Aabb Padded(Aabb box)
{
    box.min -= Vector3(kStandInPadding);
    box.max += Vector3(kStandInPadding);
    return box;
}

inline bool NeedsWorld(const Group& g, const Member& m) { return m.worldDirty || m.worldVersion != g.frameVersion; }
inline bool NeedsPlacing(const Group& g, const Member& m) { return m.bulletStale || m.bulletVersion != g.frameVersion; }

}  // namespace engine::physics_detail
