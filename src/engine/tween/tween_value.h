#pragma once
// How the tween manager stores the values it animates: every supported type
// is packed into one Vector4, so that one slot layout serves them all and the
// typed getters and setters are wrapped once, at creation.
#include <type_traits>

#include "engine/core/types.h"

namespace engine {

// Named by what they hold, not by the types, which a scoped enum must not shadow.
enum class TweenValueKind : uint8_t { Float, Pair, Triple, Rotation, Color };

// How a value tween writes its value.
enum class TweenMotion : uint8_t {
    Absolute,  // set(start + change * eased)
    Additive,  // set(get() + step): combines with other tweens of the same value
    RotateAdditive,  // set(get() * Euler(step)): Euler-angle steps applied to a rotation
    Shake,  // set(start + shake offset), back to start at the end
};

template <class T>
struct TweenValueTraits {
    static_assert(sizeof(T) == 0, "tweens animate float, Vector2, Vector3, Quaternion or Color (write 1.0f, not 1)");
};

template <>
struct TweenValueTraits<float> {
    static constexpr TweenValueKind kKind = TweenValueKind::Float;
    static Vector4 Pack(float v) { return {v, 0, 0, 0}; }
    static float Unpack(const Vector4& v) { return v.x; }
};

template <>
struct TweenValueTraits<Vector2> {
    static constexpr TweenValueKind kKind = TweenValueKind::Pair;
    static Vector4 Pack(const Vector2& v) { return {v.x, v.y, 0, 0}; }
    static Vector2 Unpack(const Vector4& v) { return {v.x, v.y}; }
};

template <>
struct TweenValueTraits<Vector3> {
    static constexpr TweenValueKind kKind = TweenValueKind::Triple;
    static Vector4 Pack(const Vector3& v) { return {v.x, v.y, v.z, 0}; }
    static Vector3 Unpack(const Vector4& v) { return {v.x, v.y, v.z}; }
};

template <>
struct TweenValueTraits<Quaternion> {
    static constexpr TweenValueKind kKind = TweenValueKind::Rotation;
    static Vector4 Pack(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
    static Quaternion Unpack(const Vector4& v) { return Quaternion(v.w, v.x, v.y, v.z); }
};

template <>
struct TweenValueTraits<Color> {
    static constexpr TweenValueKind kKind = TweenValueKind::Color;
    static Vector4 Pack(const Color& c) { return {c.r, c.g, c.b, c.a}; }
    static Color Unpack(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }
};

}  // namespace engine
