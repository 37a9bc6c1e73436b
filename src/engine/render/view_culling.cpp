#include "engine/render/view_culling.h"

#include <cmath>
#include <initializer_list>

namespace engine {

bool BoxOutsideView(const glm::mat4& localToClip, const Vector3& centre, const Vector3& halfSize)
{
    // A point is in view when -w <= x, y, z <= w in clip space. Each of the six
    // conditions is a plane in the mesh's own space (Gribb and Hartmann): rows
    // of the matrix added to or taken from its last row. The box is outside a
    // plane when even its corner nearest the inside is on the far side.
    const glm::mat4& m = localToClip;  // column-major: m[column][row]
    const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    for (int axis = 0; axis < 3; ++axis) {
        const glm::vec4 row(m[0][axis], m[1][axis], m[2][axis], m[3][axis]);
        for (const glm::vec4 plane : {row3 + row, row3 - row}) {
            const float distance = plane.x * centre.x + plane.y * centre.y + plane.z * centre.z + plane.w;
            const float reach
                = std::fabs(plane.x) * halfSize.x + std::fabs(plane.y) * halfSize.y + std::fabs(plane.z) * halfSize.z;
            // A hair of room so rounding never drops a box that touches the view.
            if (distance + reach * 1.001f < -1e-6f) return true;
        }
    }
    return false;
}

}  // namespace engine
