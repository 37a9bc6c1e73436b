/*
 * Builds vertex and triangle data for ball parts. SphereChunk lays a latitude and longitude grid
 * over the curved outside, then closes the open sides with fans from AddFlatFace; both steps take
 * their points from OnSphere, so cuts and curve meet at the same positions. FlatShaded reworks a
 * finished mesh so that its triangles share no vertices.
 */
#include "game/scene/content/ball_meshes.h"

#include <cmath>

namespace Zorbel::Content {
namespace {

using engine::Vector2;
using engine::Vector3;

// Longitude 0 on the equator is +z, longitude 90 is +x and latitude 90 is +y. The result has unit
// length, so it doubles as the outward normal.
Vector3 OnSphere(float latDeg, float lonDeg)
{
    const float lat = glm::radians(latDeg);
    const float lon = glm::radians(lonDeg);
    return {std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon)};
}

// A flat polygon fan around the centre, facing `normal`.
void AddFlatFace(engine::Mesh& mesh, const std::vector<Vector3>& rim, const Vector3& normal)
{
    const uint32_t centre = mesh.AddVertex(Vector3(0), normal, {0.5f, 0.5f});
    std::vector<uint32_t> ring;
    for (const Vector3& p : rim) ring.push_back(mesh.AddVertex(p, normal, {0, 0}));
    for (size_t i = 0; i + 1 < ring.size(); ++i) {
        const Vector3 a = rim[i];
        const Vector3 b = rim[i + 1];
        // The centre is the origin, so cross(a, b) is the direction the triangle centre, a, b
        // faces. When it points against the normal the two rim points swap, which lets callers
        // pass the rim in either direction.
        if (glm::dot(glm::cross(a, b), normal) >= 0)
            mesh.AddTriangle(centre, ring[i], ring[i + 1]);
        else
            mesh.AddTriangle(centre, ring[i + 1], ring[i]);
    }
}

}  // namespace

engine::MeshPtr SphereChunk(float radius, float lat0, float lat1, float lon0, float lon1, int steps)
{
    auto mesh = std::make_shared<engine::Mesh>("SphereChunk");
    const int latSteps = std::max(1, steps);
    const int lonSteps = std::max(1, steps);
    // The curved outside, smooth.
    std::vector<std::vector<uint32_t>> grid(static_cast<size_t>(latSteps + 1));
    for (int i = 0; i <= latSteps; ++i) {
        const float lat = lat0 + (lat1 - lat0) * static_cast<float>(i) / static_cast<float>(latSteps);
        for (int j = 0; j <= lonSteps; ++j) {
            const float lon = lon0 + (lon1 - lon0) * static_cast<float>(j) / static_cast<float>(lonSteps);
            const Vector3 n = OnSphere(lat, lon);
            grid[static_cast<size_t>(i)].push_back(mesh->AddVertex(n * radius, n,
                {static_cast<float>(j) / static_cast<float>(lonSteps),
                    static_cast<float>(i) / static_cast<float>(latSteps)}));
        }
    }
    for (int i = 0; i < latSteps; ++i)
        for (int j = 0; j < lonSteps; ++j) {
            // Rows rise in latitude and columns in longitude, so a, b, c, d run counter-clockwise
            // seen from outside.
            const uint32_t a = grid[static_cast<size_t>(i)][static_cast<size_t>(j)];
            const uint32_t b = grid[static_cast<size_t>(i)][static_cast<size_t>(j + 1)];
            const uint32_t c = grid[static_cast<size_t>(i + 1)][static_cast<size_t>(j + 1)];
            const uint32_t d = grid[static_cast<size_t>(i + 1)][static_cast<size_t>(j)];
            mesh->AddQuad(a, b, c, d);
        }

    // Flat cuts through the centre.
    const bool fullTurn = lon1 - lon0 >= 359.99f;
    if (!fullTurn) {
        for (const float lon : {lon0, lon1}) {
            std::vector<Vector3> rim;
            for (int i = 0; i <= latSteps; ++i)
                rim.push_back(OnSphere(lat0 + (lat1 - lat0) * static_cast<float>(i) / static_cast<float>(latSteps), lon)
                    * radius);
            // The cut at lon0 faces smaller longitudes, the one at lon1 larger ones. A chunk from
            // 0 to 90 degrees gets (-1, 0, 0) and (0, 0, -1), both pointing out of the solid.
            const float side = lon == lon0 ? -1.0f : 1.0f;
            const float a = glm::radians(lon);
            AddFlatFace(*mesh, rim, Vector3(std::cos(a), 0, -std::sin(a)) * side);
        }
    }
    for (const float lat : {lat0, lat1}) {
        // At a pole the rim shrinks to a point, so there is nothing to close.
        if (std::abs(lat) >= 89.99f) continue;
        std::vector<Vector3> rim;
        for (int j = 0; j <= lonSteps; ++j)
            rim.push_back(
                OnSphere(lat, lon0 + (lon1 - lon0) * static_cast<float>(j) / static_cast<float>(lonSteps)) * radius);
        AddFlatFace(*mesh, rim, Vector3(0, lat == lat0 ? -1.0f : 1.0f, 0));
    }
    return mesh;
}

engine::MeshPtr FlatShaded(const engine::Mesh& source)
{
    auto mesh = std::make_shared<engine::Mesh>(source.name() + " flat");
    for (size_t t = 0; t + 2 < source.indices.size(); t += 3) {
        const Vector3 a = source.positions[source.indices[t]];
        const Vector3 b = source.positions[source.indices[t + 1]];
        const Vector3 c = source.positions[source.indices[t + 2]];
        const Vector3 cross = glm::cross(b - a, c - a);
        // A triangle with almost no area has no usable direction, and normalising a zero vector
        // would give NaNs, so it gets straight up instead.
        const Vector3 n = glm::length(cross) > 1e-9f ? glm::normalize(cross) : Vector3(0, 1, 0);
        const uint32_t i = mesh->AddVertex(a, n, Vector2(0));
        const uint32_t j = mesh->AddVertex(b, n, Vector2(0));
        const uint32_t k = mesh->AddVertex(c, n, Vector2(0));
        mesh->AddTriangle(i, j, k);
    }
    return mesh;
}

}  // namespace Zorbel::Content
