/*
 * Generates each solid as a new mesh, vertices first and then the faces that join them. Corners
 * are repeated wherever normals or texture coordinates differ, as at box edges and cap rims. The
 * builders needn't work out winding themselves: they pass the outward direction to AddFacingQuad
 * or AddFacingTriangle, which reverse the order if the face would look the other way. Round shapes
 * take their directions from Around, so they share one angle convention.
 */
#include "engine/render/mesh_builders.h"

#include <algorithm>
#include <cmath>

namespace engine::MeshBuilders {
namespace {

constexpr float kPi = 3.14159265358979f;

// A quad whose winding is chosen so that its face looks along `facing`.
void AddFacingQuad(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d, const Vector3& facing)
{
    // The cross product points to the side from which a, b, c run counter-clockwise. Just these
    // three corners are tested, so the fourth should lie in about the same plane.
    const Vector3 n = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
    if (glm::dot(n, facing) >= 0)
        mesh.AddQuad(a, b, c, d);
    else
        mesh.AddQuad(a, d, c, b);
}

void AddFacingTriangle(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, const Vector3& facing)
{
    // A triangle without area gives a zero normal, passes the test and keeps its given order.
    const Vector3 n = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
    if (glm::dot(n, facing) >= 0)
        mesh.AddTriangle(a, b, c);
    else
        mesh.AddTriangle(a, c, b);
}

// Direction of angle `degrees` about y (see the header).
Vector3 Around(float degrees)
{
    // 0 degrees gives +z and 90 gives +x.
    const float r = degrees * kPi / 180.0f;
    return {std::sin(r), 0.0f, std::cos(r)};
}

}  // namespace

MeshPtr Box(const Vector3& size)
{
    auto mesh = std::make_shared<Mesh>("Box");
    const Vector3 h = size * 0.5f;
    const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            const Vector3 n = axes[axis] * sign;
            // The next two axes in cyclic order span the face; for y they are z and x. They stay
            // the same for the negative side, whose winding therefore comes out reversed and is
            // turned by AddFacingQuad.
            const Vector3 u = axes[(axis + 1) % 3];
            const Vector3 v = axes[(axis + 2) % 3];
            // The product is taken per component: size (2, 4, 6) puts the +y face at (0, 2, 0).
            const Vector3 centre = n * h;
            const Vector3 du = u * h;
            const Vector3 dv = v * h;
            const uint32_t a = mesh->AddVertex(centre - du - dv, n, {0, 0});
            const uint32_t b = mesh->AddVertex(centre + du - dv, n, {1, 0});
            const uint32_t c = mesh->AddVertex(centre + du + dv, n, {1, 1});
            const uint32_t d = mesh->AddVertex(centre - du + dv, n, {0, 1});
            AddFacingQuad(*mesh, a, b, c, d, n);
        }
    }
    return mesh;
}

MeshPtr Sphere(float radius, int slices, int stacks)
{
    // Fewer than 3 slices or 2 stacks would enclose no volume.
    slices = std::max(slices, 3);
    stacks = std::max(stacks, 2);
    auto mesh = std::make_shared<Mesh>("Sphere");
    for (int j = 0; j <= stacks; ++j) {
        const float v = static_cast<float>(j) / stacks;
        const float polar = v * kPi;  // 0 at the top
        // The last column repeats the first position with u = 1 instead of 0; sharing it would
        // squeeze the whole texture backwards into the last slice.
        for (int i = 0; i <= slices; ++i) {
            const float u = static_cast<float>(i) / slices;
            const Vector3 dir = Around(u * 360.0f) * std::sin(polar) + Vector3(0, std::cos(polar), 0);
            mesh->AddVertex(dir * radius, dir, {u, 1.0f - v});
        }
    }
    const int row = slices + 1;
    for (int j = 0; j < stacks; ++j) {
        for (int i = 0; i < slices; ++i) {
            // Corners go around the cell: with 24 slices a row holds 25 vertices, so j = 1, i = 2
            // gives 27, 28, 53, 52.
            const uint32_t a = j * row + i, b = a + 1, c = a + row + 1, d = a + row;
            // The sum of the corners points outwards from the centre. The tiny y part keeps
            // normalize from dividing by zero when the radius is 0.
            const Vector3 mid = glm::normalize(mesh->positions[a] + mesh->positions[b] + mesh->positions[c]
                + mesh->positions[d] + Vector3(0, 1e-6f, 0));
            // In the first band a and b both lie on the top pole, in the last c and d on the
            // bottom one, so one triangle of the cell has no area and is left out.
            if (j == 0)
                AddFacingTriangle(*mesh, a, c, d, mid);  // the pole row collapses to triangles
            else if (j == stacks - 1)
                AddFacingTriangle(*mesh, a, b, c, mid);
            else
                AddFacingQuad(*mesh, a, b, c, d, mid);
        }
    }
    return mesh;
}

MeshPtr Cylinder(float radius, float height, int slices)
{
    slices = std::max(slices, 3);
    auto mesh = std::make_shared<Mesh>("Cylinder");
    const float h = height * 0.5f;
    // Side, smooth normals.
    for (int i = 0; i <= slices; ++i) {
        // Each step adds a bottom and a top vertex, so even indices are at the bottom, odd ones at
        // the top.
        const float u = static_cast<float>(i) / slices;
        const Vector3 dir = Around(u * 360.0f);
        mesh->AddVertex(dir * radius + Vector3(0, -h, 0), dir, {u, 0});
        mesh->AddVertex(dir * radius + Vector3(0, h, 0), dir, {u, 1});
    }
    for (int i = 0; i < slices; ++i) {
        // For i = 3 this gives 6, 8, 9, 7: along the bottom, then back along the top.
        const uint32_t a = 2 * i, b = a + 2, c = a + 3, d = a + 1;
        // The direction halfway through the slice, 7.5 degrees for the first of 24, is the normal
        // of its flat face.
        const Vector3 out = Around((i + 0.5f) * 360.0f / slices);
        AddFacingQuad(*mesh, a, b, c, d, out);
    }
    // Caps, flat normals.
    for (float sign : {1.0f, -1.0f}) {
        const Vector3 n(0, sign, 0);
        // The caps can't reuse the side's vertices, whose normals point outwards rather than up or
        // down.
        const uint32_t centre = mesh->AddVertex(n * h, n, {0.5f, 0.5f});
        const uint32_t first = static_cast<uint32_t>(mesh->positions.size());
        for (int i = 0; i <= slices; ++i) {
            const Vector3 dir = Around(static_cast<float>(i) / slices * 360.0f);
            mesh->AddVertex(dir * radius + n * h, n, {0.5f + dir.x * 0.5f, 0.5f + dir.z * 0.5f});
        }
        // A fan around the centre; the repeated last rim vertex closes it without wrapping the
        // index.
        for (int i = 0; i < slices; ++i) AddFacingTriangle(*mesh, centre, first + i, first + i + 1, n);
    }
    return mesh;
}

MeshPtr Wedge(const RingWedge& s)
{
    auto mesh = std::make_shared<Mesh>("Wedge");
    const int steps = std::max(s.subdivisions, 1);
    // Radii given in the wrong order are swapped and a negative inner one becomes 0; the angles
    // below are ordered likewise.
    const float inner = std::max(0.0f, std::min(s.innerRadius, s.outerRadius));
    const float outer = std::max(s.innerRadius, s.outerRadius);
    const float a0 = std::min(s.angleStart, s.angleEnd);
    const float a1 = std::max(s.angleStart, s.angleEnd);
    const float h = s.height * 0.5f;
    const Vector3 up(0, 1, 0);
    // With the default shape the steps fall at 0, 5.625, 11.25, 16.875 and 22.5 degrees.
    auto angleAt = [&](int i) { return a0 + (a1 - a0) * static_cast<float>(i) / steps; };

    // Top and bottom: strips from the inner to the outer radius.
    for (float sign : {1.0f, -1.0f}) {
        const Vector3 n = up * sign;
        const uint32_t first = static_cast<uint32_t>(mesh->positions.size());
        for (int i = 0; i <= steps; ++i) {
            const Vector3 dir = Around(angleAt(i));
            const float u = static_cast<float>(i) / steps;
            mesh->AddVertex(dir * inner + n * h, n, {u, 0});
            mesh->AddVertex(dir * outer + n * h, n, {u, 1});
        }
        for (int i = 0; i < steps; ++i) {
            // Each step holds an inner and an outer vertex, so a + 1 lies across the strip and a +
            // 2 is the next inner one. With an inner radius of 0, a and a + 2 coincide and the
            // second triangle has no area.
            const uint32_t a = first + 2 * i;
            AddFacingQuad(*mesh, a, a + 1, a + 3, a + 2, n);
        }
    }
    // Outer and inner walls, smooth along the arc.
    for (float radius : {outer, inner}) {
        // At radius 0 the wall would shrink to a line on the axis.
        if (radius <= 0) continue;
        // The inner wall faces the axis, so its normals are turned round.
        const float side = radius == outer ? 1.0f : -1.0f;
        const uint32_t first = static_cast<uint32_t>(mesh->positions.size());
        for (int i = 0; i <= steps; ++i) {
            const Vector3 dir = Around(angleAt(i));
            const float u = static_cast<float>(i) / steps;
            mesh->AddVertex(dir * radius - up * h, dir * side, {u, 0});
            mesh->AddVertex(dir * radius + up * h, dir * side, {u, 1});
        }
        for (int i = 0; i < steps; ++i) {
            const uint32_t a = first + 2 * i;
            const Vector3 facing = Around((angleAt(i) + angleAt(i + 1)) * 0.5f) * side;
            AddFacingQuad(*mesh, a, a + 2, a + 3, a + 1, facing);
        }
        // Equal radii would build the same outer wall twice.
        if (radius == outer && inner == outer) break;
    }
    // End caps: flat faces at the start and end angles, facing away from the wedge.
    for (int end = 0; end < 2; ++end) {
        const float angle = end == 0 ? a0 : a1;
        const Vector3 dir = Around(angle);
        // The tangent of increasing angle is Around(angle + 90).
        const Vector3 n = Around(angle + 90.0f) * (end == 0 ? -1.0f : 1.0f);
        // For a start angle of 0, Around(90) is +x, so the start cap faces -x, away from the
        // solid. The caps have their own corners because their normals differ from those of the
        // walls.
        const uint32_t a = mesh->AddVertex(dir * inner - up * h, n, {0, 0});
        const uint32_t b = mesh->AddVertex(dir * outer - up * h, n, {1, 0});
        const uint32_t c = mesh->AddVertex(dir * outer + up * h, n, {1, 1});
        const uint32_t d = mesh->AddVertex(dir * inner + up * h, n, {0, 1});
        AddFacingQuad(*mesh, a, b, c, d, n);
    }
    return mesh;
}

MeshPtr Quad(const Vector2& size)
{
    auto mesh = std::make_shared<Mesh>("Quad");
    const Vector2 h = size * 0.5f;
    const Vector3 n(0, 0, -1);
    const uint32_t a = mesh->AddVertex({-h.x, -h.y, 0}, n, {0, 0});
    const uint32_t b = mesh->AddVertex({h.x, -h.y, 0}, n, {1, 0});
    const uint32_t c = mesh->AddVertex({h.x, h.y, 0}, n, {1, 1});
    const uint32_t d = mesh->AddVertex({-h.x, h.y, 0}, n, {0, 1});
    // The corners run counter-clockwise as seen from +z, so the helper reverses them to face -z.
    AddFacingQuad(*mesh, a, b, c, d, n);
    return mesh;
}

}  // namespace engine::MeshBuilders
