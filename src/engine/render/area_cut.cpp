/*
 * Splits a rectangle into the up to four strips that a hole leaves of it, after clamping the hole
 * to the rectangle.
 */
#include "engine/render/area_cut.h"

#include <algorithm>

namespace engine {

int CutOut(const Edges& area, const Edges& hole, Edges out[4])
{
    const float left = std::max(area.left, hole.left), right = std::min(area.right, hole.right);
    const float bottom = std::max(area.bottom, hole.bottom), top = std::min(area.top, hole.top);
    if (right <= left || top <= bottom) {
        out[0] = area;
        return 1;
    }
    int count = 0;
    if (bottom > area.bottom) out[count++] = {area.left, area.bottom, area.right, bottom};
    if (top < area.top) out[count++] = {area.left, top, area.right, area.top};
    // The side strips span only the hole's height, since the two full-width strips already hold
    // the corners.
    if (left > area.left) out[count++] = {area.left, bottom, left, top};
    if (right < area.right) out[count++] = {right, bottom, area.right, top};
    return count;
}

}  // namespace engine
