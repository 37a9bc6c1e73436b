/*
 * Converts between Euler angles in degrees and quaternions, with ToEulerDegrees reading the angles
 * back from the rotation matrix.
 */
#include "engine/core/types.h"

#include <cmath>

namespace engine {

Quaternion EulerDegrees(const Vector3& degrees)
{
    const Vector3 r = glm::radians(degrees);
    const Quaternion qx = glm::angleAxis(r.x, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(r.y, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(r.z, Vector3(0, 0, 1));
    return qy * qx * qz;
}

Quaternion EulerDegrees(float x, float y, float z) { return EulerDegrees(Vector3(x, y, z)); }

Vector3 ToEulerDegrees(const Quaternion& q)
{
    // Inverse of y * x * z.
    const glm::mat3 m = glm::mat3_cast(q);
    const float sx = -m[2][1];
    float x, y, z;
    if (std::fabs(sx) < 0.99999f) {
        x = std::asin(glm::clamp(sx, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x at 90 degrees either way, y and z turn about the same axis, so z is set to 0 and
        // y takes both: (90, 50, 20) comes back as (90, 30, 0).
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    // Negative angles move up a full turn: -30 becomes 330.
    auto wrap = [](float deg) { return deg < 0 ? deg + 360.0f : deg; };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

}  // namespace engine
