/*
 * Carries vectors, quaternions and placements between glm and Bullet one component at a time. A
 * btTransform made here holds no scale; that goes into the shapes.
 */
#pragma once
// Conversions between our glm types and the physics library's.
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/core/types.h"

namespace engine::physics_detail {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBt(const Quaternion& rotation, const Vector3& position)
{
    return btTransform(ToBt(rotation), ToBt(position));
}
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// This quaternion type takes w first, whereas Bullet takes it last.
inline Quaternion FromBt(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

}  // namespace engine::physics_detail
