// Setters of the three collider shapes: each change reaches the physics world at once.
#include "engine/physics/box_collider.h"
#include "engine/physics/convex_hull_collider.h"
#include "engine/physics/sphere_collider.h"

namespace engine {

void BoxCollider::SetSize(const Vector3& size)
{
    size_ = size;
    ShapeChanged();
}

void BoxCollider::SetCenter(const Vector3& center)
{
    center_ = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius)
{
    radius_ = radius;
    ShapeChanged();
}

void SphereCollider::SetCenter(const Vector3& center)
{
    center_ = center;
    ShapeChanged();
}

void ConvexHullCollider::SetPoints(std::vector<Vector3> points)
{
    points_ = std::move(points);
    ShapeChanged();
}

}  // namespace engine
