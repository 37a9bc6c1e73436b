#pragma once
// A convex collider: the convex hull of a point list in the object's local
// space (a mesh's vertices will do; concave meshes are wrapped by their hull).
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

class ConvexHullCollider : public Collider {
public:
    ConvexHullCollider()
        : Collider(ColliderShape::ConvexHull)
    {
    }
    ConvexHullCollider(const ConvexHullCollider&) = default;

    const std::vector<Vector3>& points() const { return points_; }
    // An empty list is allowed: the hull is then a single point at the origin.
    void SetPoints(std::vector<Vector3> points);

    std::unique_ptr<Component> CloneComponent() const override { return CloneAs(*this); }

private:
    std::vector<Vector3> points_;
};

// Mesh colliders of the game's models are convex: the same component.
using MeshCollider = ConvexHullCollider;

}  // namespace engine
