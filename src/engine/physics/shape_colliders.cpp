// Setters of the three collider shapes: each change reaches the physics world at once.
#include "engine/physics/box_collider.h"
#include "engine/physics/convex_hull_collider.h"
#include "engine/physics/internal/finite.h"
#include "engine/physics/sphere_collider.h"

namespace engine {

using physics_detail::AcceptFinite;

void BoxCollider::SetSize(const Vector3& size)
{
    if (!AcceptFinite(size, "BoxCollider size")) return;
    size_ = size;
    // Has to follow the assignment: ShapeChanged takes no argument, so the new size can reach it
    // only through the field.
    ShapeChanged();
}

void BoxCollider::SetCenter(const Vector3& center)
{
    if (!AcceptFinite(center, "BoxCollider center")) return;
    center_ = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius)
{
    if (!AcceptFinite(radius, "SphereCollider radius")) return;
    radius_ = radius;
    ShapeChanged();
}

void SphereCollider::SetCenter(const Vector3& center)
{
    if (!AcceptFinite(center, "SphereCollider center")) return;
    center_ = center;
    ShapeChanged();
}

void ConvexHullCollider::SetPoints(std::vector<Vector3> points)
{
    // Every point is checked before the old ones are replaced, so a single refused point leaves
    // the whole previous hull in place. An empty list passes the loop and clears the points.
    for (const Vector3& p : points)
        if (!AcceptFinite(p, "ConvexHullCollider point")) return;
    points_ = std::move(points);
    ShapeChanged();
}

}  // namespace engine
