#pragma once
// Triangle meshes: positions, normals, texture coordinates and indices.
// A mesh is shared by every renderer that draws it (std::shared_ptr); the GL
// renderer uploads it once and again only after MarkChanged.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/types.h"

namespace engine {

struct Bounds {
    Vector3 min{0, 0, 0};
    Vector3 max{0, 0, 0};
    Vector3 Center() const { return (min + max) * 0.5f; }
    Vector3 Size() const { return max - min; }
};

class Mesh {
public:
    explicit Mesh(std::string name = "Mesh")
        : name_(std::move(name))
    {
    }

    const std::string& name() const { return name_; }

    std::vector<Vector3> positions;
    std::vector<Vector3> normals;  // one per position
    std::vector<Vector2> uvs;  // one per position
    std::vector<uint32_t> indices;  // three per triangle, counter-clockwise seen from the outside

    int VertexCount() const { return static_cast<int>(positions.size()); }
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
    Bounds ComputeBounds() const;

    // Adds a vertex and returns its index.
    uint32_t AddVertex(const Vector3& position, const Vector3& normal, const Vector2& uv);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    // Two triangles a-b-c, a-c-d.
    void AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
    // Appends another mesh moved by `transform` (normals turned with it).
    void Append(const Mesh& other, const glm::mat4& transform = glm::mat4(1.0f));

    // Data changed after the first draw: the renderer uploads it again.
    void MarkChanged() { ++revision_; }
    uint32_t revision() const { return revision_; }
    // True when every normal and uv array matches the positions and every index is in range.
    bool IsValid() const;

private:
    std::string name_;
    uint32_t revision_ = 0;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
