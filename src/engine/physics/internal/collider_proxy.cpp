/*
 * Turns a collider's parameters into a Bullet shape and into plain measures for boxes and queries.
 * ProxyAccess::Proxy builds the shape on first use through RebuildShape, ApplyScale then fits it
 * to the object's scale, and ShapeTransform says where it lies. LocalShapeOf and ShapeBox work
 * from the parameters alone, and so does SphereTouches for boxes and spheres; hulls are tested on
 * the Bullet shape itself.
 */
#include "engine/physics/internal/collider_proxy.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/convex_hull_collider.h"
#include "engine/physics/internal/bullet_math.h"
#include "engine/physics/sphere_collider.h"

namespace engine::physics_detail {
namespace {

// Zero scale would collapse shapes; the library wants a little thickness.
constexpr float kMinScale = 1e-6f;

// Keeps the sign, so a mirrored axis stays mirrored: 0 becomes 1e-6 and -1e-9 becomes -1e-6.
float Thick(float s) { return glm::abs(s) < kMinScale ? (s < 0 ? -kMinScale : kMinScale) : s; }

}  // namespace

Vector3 ShapeCenter(const Collider& c)
{
    switch (c.shape()) {
    case ColliderShape::Box: return static_cast<const BoxCollider&>(c).center();
    case ColliderShape::Sphere: return static_cast<const SphereCollider&>(c).center();
    case ColliderShape::ConvexHull: return Vector3(0);  // points are already relative to the object
    }
    return Vector3(0);
}

ColliderProxy& ProxyAccess::Proxy(Collider& c)
{
    if (!c.proxy_) {
        c.proxy_ = std::make_unique<ColliderProxy>();
        RebuildShape(c, *c.proxy_);
    }
    return *c.proxy_;
}

LocalShape LocalShapeOf(const Collider& c)
{
    LocalShape s;
    switch (c.shape()) {
    case ColliderShape::Box: {
        const auto& box = static_cast<const BoxCollider&>(c);
        s.center = box.center();
        s.half = glm::abs(box.size()) * 0.5f;
        break;
    }
    case ColliderShape::Sphere: {
        const auto& sphere = static_cast<const SphereCollider&>(c);
        s.center = sphere.center();
        s.radius = glm::abs(sphere.radius());
        s.half = Vector3(s.radius);
        s.round = true;
        break;
    }
    // Hull points need not surround the object's origin: points reaching from x = -1 to x = 3 give
    // centre 1 and half 2. With no points the box shrinks to the origin.
    case ColliderShape::ConvexHull: {
        const auto& points = static_cast<const ConvexHullCollider&>(c).points();
        Aabb box;
        for (const Vector3& p : points) box.Merge({p, p});
        if (box.IsEmpty()) box = {Vector3(0), Vector3(0)};
        s.center = box.Center();
        s.half = box.HalfExtents();
        break;
    }
    }
    return s;
}

// Rotation does not change a sphere's box, and the largest axis sets its size: radius 0.5 under
// scale (1, 3, 2) reaches 1.5 each way.
Aabb ShapeBox(const LocalShape& shape, const Pose& pose)
{
    if (shape.round) return Aabb::FromCenter(pose.Apply(shape.center), Vector3(shape.radius * MaxAbs(pose.scale)));
    return TransformedBox(shape.center, shape.half, pose.position, pose.rotation, pose.scale);
}

void RebuildShape(const Collider& c, ColliderProxy& proxy)
{
    switch (c.shape()) {
    case ColliderShape::Box: {
        const Vector3 half = glm::max(glm::abs(static_cast<const BoxCollider&>(c).size()) * 0.5f, Vector3(kMinScale));
        proxy.shape = std::make_unique<btBoxShape>(ToBt(half));
        break;
    }
    case ColliderShape::Sphere:
        proxy.shape = std::make_unique<btSphereShape>(glm::abs(static_cast<const SphereCollider&>(c).radius()));
        break;
    case ColliderShape::ConvexHull: {
        auto hull = std::make_unique<btConvexHullShape>();
        const auto& points = static_cast<const ConvexHullCollider&>(c).points();
        // The false puts off the bounds, which are worked out once after the last point.
        for (const Vector3& p : points) hull->addPoint(ToBt(p), false);
        if (points.empty()) hull->addPoint(btVector3(0, 0, 0), false);
        hull->recalcLocalAabb();
        proxy.shape = std::move(hull);
        break;
    }
    }
    proxy.shape->setUserPointer(const_cast<Collider*>(&c));
    proxy.appliedScale = Vector3(1);
    proxy.object.setCollisionShape(proxy.shape.get());
}

// Scale (0, 2, -1) gives a box (1e-6, 2, 1), a sphere 2 on every axis, and a hull (1e-6, 2, -1),
// whose sign mirrors its points. The scale as given is what is remembered, so the same input is
// recognised next time.
void ApplyScale(ColliderShape kind, ColliderProxy& proxy, const Vector3& scale)
{
    if (scale == proxy.appliedScale) return;
    proxy.appliedScale = scale;
    Vector3 s;
    switch (kind) {
    case ColliderShape::Box: s = glm::abs(Vector3(Thick(scale.x), Thick(scale.y), Thick(scale.z))); break;
    case ColliderShape::Sphere: s = Vector3(glm::max(MaxAbs(scale), kMinScale)); break;
    case ColliderShape::ConvexHull: s = Vector3(Thick(scale.x), Thick(scale.y), Thick(scale.z)); break;
    }
    proxy.shape->setLocalScaling(ToBt(s));
}

// Carries no scale, so the shape must have had ApplyScale with the same pose's scale.
btTransform ShapeTransform(const Collider& c, const Pose& world)
{
    return ToBt(world.rotation, world.Apply(ShapeCenter(c)));
}

bool SphereTouches(const Collider& c, ColliderProxy& proxy, const Pose& world, const Vector3& center, float radius)
{
    switch (c.shape()) {
    case ColliderShape::Box: {
        const auto& box = static_cast<const BoxCollider&>(c);
        const Vector3 boxCenter = world.Apply(box.center());
        const Vector3 half = glm::abs(world.scale * box.size()) * 0.5f;
        // In the box's own axes, clamping finds the nearest point of the box. With half 1, a
        // centre at (3, 0, 0) is 2 away, so radius 2 still touches; a centre inside gives distance
        // 0.
        const Vector3 local = glm::inverse(world.rotation) * (center - boxCenter);
        const Vector3 d = local - glm::clamp(local, -half, half);
        return glm::dot(d, d) <= radius * radius;
    }
    case ColliderShape::Sphere: {
        const auto& sphere = static_cast<const SphereCollider&>(c);
        const Vector3 d = center - world.Apply(sphere.center());
        const float reach = radius + glm::abs(sphere.radius()) * MaxAbs(world.scale);
        return glm::dot(d, d) <= reach * reach;
    }
    case ColliderShape::ConvexHull: {
        ApplyScale(c.shape(), proxy, world.scale);
        const auto* hull = static_cast<const btConvexShape*>(proxy.shape.get());
        // Distance from the hull's points (its margin left out) to the sphere's centre;
        // a centre inside the hull needs no penetration depth, only the yes.
        static const btSphereShape point(0);
        btGjkEpaSolver2::sResults results;
        const btTransform at(btQuaternion::getIdentity(), ToBt(center));
        // Distance returns false both for overlap and when the search fails; the status tells them
        // apart, and a failure counts as no touch.
        if (!btGjkEpaSolver2::Distance(hull, ShapeTransform(c, world), &point, at, btVector3(1, 0, 0), results))
            return results.status == btGjkEpaSolver2::sResults::Penetrating;
        return results.distance <= radius;
    }
    }
    return false;
}

}  // namespace engine::physics_detail
