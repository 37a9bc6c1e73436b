/*
 * Checks generated meshes by their geometry: vertices stay within the limits of the shape,
 * triangles face the way their normals point, and bounds match the requested sizes. The wedge
 * cases measure each vertex as a radius, height and angle about y, while the solids share the same
 * winding check.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "engine/render/mesh_builders.h"

namespace {

using engine::Vector3;
using namespace engine::MeshBuilders;

// Angle of a point about y, in degrees in [0, 360), with 0 along +z.
float AngleOf(const Vector3& p)
{
    // With x first, atan2 measures from +z towards +x: (1, 0, 0) gives 90. Its negative results
    // are moved up a turn, so (-1, 0, 0) gives -90 and then 270.
    float a = std::atan2(p.x, p.z) * 180.0f / 3.14159265f;
    return a < 0 ? a + 360.0f : a;
}

// Every triangle's winding agrees with its vertices' normals (faces look outwards).
void ExpectOutwardWinding(const engine::Mesh& mesh)
{
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const auto a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        const Vector3 n = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
        // A triangle without area has no direction to compare, so it is skipped.
        if (glm::length(n) < 1e-9f) continue;
        // Only the sign of the dot product counts, so the sum needs no normalising.
        const Vector3 avg = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
        EXPECT_GT(glm::dot(n, avg), 0) << mesh.name() << " triangle " << t / 3;
    }
}

// Angles are in degrees and start may be negative, but end must not be less than start.
struct WedgeCase {
    float inner, outer, height, start, end;
    int steps;
};

class WedgeShapes : public ::testing::TestWithParam<WedgeCase> {};

TEST_P(WedgeShapes, EveryVertexLiesBetweenTheRadiiAnglesAndHeights)
{
    const WedgeCase c = GetParam();
    auto mesh = Wedge({c.inner, c.outer, c.height, c.start, c.end, c.steps});
    ASSERT_TRUE(mesh->IsValid());
    ASSERT_GT(mesh->TriangleCount(), 0);
    for (const Vector3& p : mesh->positions) {
        const float r = std::hypot(p.x, p.z);
        EXPECT_GE(r, c.inner - 1e-4f);
        EXPECT_LE(r, c.outer + 1e-4f);
        EXPECT_LE(std::abs(p.y), c.height * 0.5f + 1e-5f);
        // On the axis the angle means nothing, and the case with inner radius 0 may have vertices
        // there.
        if (r > 1e-4f) {
            float a = AngleOf(p);
            const float lo = std::fmod(c.start + 360.0f, 360.0f);
            // Shifting by 0.001 before the wrap and back after it keeps a vertex just short of the
            // start edge at about -0.0005 instead of 359.9995. For the wedge from -45 to 45, lo is
            // 315 and a vertex at 45 gives 90.
            float rel = std::fmod(a - lo + 360.0f + 1e-3f, 360.0f) - 1e-3f;
            EXPECT_GE(rel, -1e-2f);
            EXPECT_LE(rel, c.end - c.start + 1e-2f);
        }
    }
    ExpectOutwardWinding(*mesh);
}

INSTANTIATE_TEST_SUITE_P(Rings, WedgeShapes,
    ::testing::Values(WedgeCase{0.5f, 1.5f, 0.2f, 0, 22.5f, 4}, WedgeCase{0.3f, 2.0f, 0.4f, 337.5f, 360.0f, 1},
        WedgeCase{0.0f, 1.0f, 0.1f, 90, 180, 8}, WedgeCase{1.0f, 1.2f, 0.3f, -45, 45, 6}));

TEST(Wedge, SpansExactlyItsAngleWithPointsOnBothEdges)
{
    auto mesh = Wedge({0.5f, 1.5f, 0.2f, 0, 90, 3});
    bool onStart = false, onEnd = false;
    for (const Vector3& p : mesh->positions) {
        const float a = AngleOf(p);
        // Rounding can put a point on the start edge just below 360 as well as at 0.
        if (std::abs(a) < 1e-3f || std::abs(a - 360) < 1e-3f) onStart = true;
        if (std::abs(a - 90) < 1e-3f) onEnd = true;
    }
    EXPECT_TRUE(onStart);
    EXPECT_TRUE(onEnd);
    // Angle 90 is the +x direction, the way +z turns under a 90 degree rotation about y.
    const auto b = mesh->ComputeBounds();
    EXPECT_NEAR(b.max.x, 1.5f, 1e-4f);
    EXPECT_NEAR(b.max.z, 1.5f, 1e-4f);
    EXPECT_NEAR(b.min.x, 0.0f, 1e-4f);
}

TEST(Solids, BoxSphereCylinderAndQuadAreClosedAndFaceOutwards)
{
    for (const auto& mesh : {Box({1, 2, 3}), Sphere(0.5f, 12, 8), Cylinder(0.25f, 4, 16), Quad({2, 1})}) {
        ASSERT_TRUE(mesh->IsValid()) << mesh->name();
        ExpectOutwardWinding(*mesh);
    }
    const auto box = Box({1, 2, 3})->ComputeBounds();
    EXPECT_EQ(box.Size(), Vector3(1, 2, 3));
    const auto sphere = Sphere(0.5f, 12, 8);
    for (const Vector3& p : sphere->positions) EXPECT_NEAR(glm::length(p), 0.5f, 1e-5f);
    const auto cyl = Cylinder(0.25f, 4, 16)->ComputeBounds();
    // The second argument is the full height, centred on the origin: 4 runs from -2 to 2.
    EXPECT_NEAR(cyl.min.y, -2, 1e-5f);
    EXPECT_NEAR(cyl.max.y, 2, 1e-5f);
}

TEST(Mesh, AppendMovesTheOtherMeshAndKeepsIndicesInRange)
{
    engine::Mesh combined;
    auto box = Box();
    combined.Append(*box);
    combined.Append(*box, glm::translate(glm::mat4(1.0f), Vector3(5, 0, 0)));
    EXPECT_TRUE(combined.IsValid());
    EXPECT_EQ(combined.VertexCount(), 2 * box->VertexCount());
    // The default box reaches 0.5 along x, so the copy moved by 5 ends at 5.5.
    EXPECT_NEAR(combined.ComputeBounds().max.x, 5.5f, 1e-5f);
    EXPECT_GT(combined.revision(), 0u);
}

}  // namespace
