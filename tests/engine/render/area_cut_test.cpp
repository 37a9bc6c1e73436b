/*
 * Checks how CutOut splits the part of a rectangle that lies outside a hole into at most four
 * rectangles. The first test takes holes in different positions and proves each result a tiling:
 * pieces inside the area, apart from the hole and from each other, with areas that add up. The
 * second looks at the exact float values of the outer edges.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

#include "engine/render/area_cut.h"

using engine::CutOut;
using engine::Edges;

namespace {

float AreaOf(const Edges& e) { return (e.right - e.left) * (e.top - e.bottom); }

// The pieces never overlap the hole or each other, stay inside the area, and with the
// overlap they add up to the area.
TEST(AreaCut, ThePiecesTileTheAreaOutsideTheHole)
{
    const Edges area{0, 0, 10, 8};
    struct Case {
        const char* what;
        Edges hole;
        int pieces;
    };
    // Edges are given as left, bottom, right, top. The corner case, for example, covers 5 by 4 =
    // 20 of the area's 80, so its two pieces must add up to 60.
    const Case cases[] = {
        {"apart", {20, 20, 30, 30}, 1},
        {"touching an edge only", {10, 0, 12, 8}, 1},
        {"in the middle", {2, 2, 6, 5}, 4},
        {"over the bottom", {-1, -1, 11, 3}, 1},
        {"over a corner", {5, 4, 20, 20}, 2},
        {"across the middle", {-5, 3, 15, 5}, 2},
        {"over it all", {-1, -1, 11, 9}, 0},
    };
    for (const Case& c : cases) {
        Edges out[4];
        const int n = CutOut(area, c.hole, out);
        // Stops the test on a wrong count, since n also bounds the loop over out below.
        ASSERT_EQ(n, c.pieces) << c.what;
        // Without the clamp to zero, a hole that lies apart would give -10 by -12, a false overlap
        // of 120.
        const float overlapW = std::max(0.0f, std::min(area.right, c.hole.right) - std::max(area.left, c.hole.left));
        const float overlapH = std::max(0.0f, std::min(area.top, c.hole.top) - std::max(area.bottom, c.hole.bottom));
        float total = overlapW * overlapH;
        for (int i = 0; i < n; ++i) {
            const Edges& p = out[i];
            EXPECT_LT(p.left, p.right) << c.what;
            EXPECT_LT(p.bottom, p.top) << c.what;
            EXPECT_TRUE(p.left >= area.left && p.right <= area.right && p.bottom >= area.bottom && p.top <= area.top)
                << c.what << ": inside the area";
            // Strict comparisons, so sharing an edge with the hole is no overlap. The pairs of
            // pieces are compared the same way.
            const bool inHole
                = p.left < c.hole.right && p.right > c.hole.left && p.bottom < c.hole.top && p.top > c.hole.bottom;
            EXPECT_FALSE(inHole) << c.what << ": piece " << i << " overlaps the hole";
            for (int j = 0; j < i; ++j) {
                const Edges& q = out[j];
                EXPECT_FALSE(p.left < q.right && p.right > q.left && p.bottom < q.top && p.top > q.bottom)
                    << c.what << ": pieces " << j << " and " << i << " overlap";
            }
            total += AreaOf(p);
        }
        // With no overlaps and nothing outside the area, an equal sum leaves no room for a gap.
        EXPECT_FLOAT_EQ(total, AreaOf(area)) << c.what;
    }
}

// The outer edges are the area's own numbers, not sums that could round differently.
TEST(AreaCut, OuterEdgesKeepTheAreasExactValues)
{
    const Edges area{0.1f, 0.3f, 0.7f, 0.9f};
    Edges out[4];
    ASSERT_EQ(CutOut(area, {0.2f, 0.4f, 0.6f, 0.8f}, out), 4);
    // Compared exactly, without a tolerance. The indexes also fix the order of the pieces: bottom,
    // top, left, right, with the bottom one as wide as the area.
    EXPECT_EQ(out[0].left, area.left);
    EXPECT_EQ(out[0].right, area.right);
    EXPECT_EQ(out[0].bottom, area.bottom);
    EXPECT_EQ(out[1].top, area.top);
    EXPECT_EQ(out[2].left, area.left);
    EXPECT_EQ(out[3].right, area.right);
}

}  // namespace
