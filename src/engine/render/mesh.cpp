/*
 * Builds and checks the parallel vertex arrays and the index list that refers to them. AddVertex
 * returns the index that AddTriangle and AddQuad take; these don't test it, which is left to
 * IsValid.
 */
#include "engine/render/mesh.h"

#include <glm/gtc/matrix_inverse.hpp>

namespace engine {

Bounds Mesh::ComputeBounds() const
{
    Bounds b;
    if (positions.empty()) return b;
    // Starting from a real point keeps the origin out: a mesh spanning x 5..7 gets a minimum of 5,
    // not 0.
    b.min = b.max = positions.front();
    for (const Vector3& p : positions) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

uint32_t Mesh::AddVertex(const Vector3& position, const Vector3& normal, const Vector2& uv)
{
    positions.push_back(position);
    normals.push_back(normal);
    uvs.push_back(uv);
    return static_cast<uint32_t>(positions.size() - 1);
}

void Mesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c)
{
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
}

void Mesh::AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

void Mesh::Append(const Mesh& other, const glm::mat4& transform)
{
    // Taken before anything is added: with 4 vertices present, the other mesh's index 2 becomes 6.
    const uint32_t base = static_cast<uint32_t>(positions.size());
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling; it
    // needs a transform that can be inverted.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(transform));
    for (size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(Vector3(transform * Vector4(other.positions[i], 1.0f)));
        // Missing normals become straight up and missing coordinates 0, so the arrays grow in
        // step.
        const Vector3 n = i < other.normals.size() ? other.normals[i] : Vector3(0, 1, 0);
        normals.push_back(glm::normalize(normalMatrix * n));
        uvs.push_back(i < other.uvs.size() ? other.uvs[i] : Vector2(0, 0));
    }
    for (uint32_t index : other.indices) indices.push_back(base + index);
    MarkChanged();
}

bool Mesh::IsValid() const
{
    if (normals.size() != positions.size() || uvs.size() != positions.size()) return false;
    if (indices.size() % 3 != 0) return false;
    for (uint32_t index : indices)
        if (index >= positions.size()) return false;
    return true;
}

}  // namespace engine
