#pragma once
// A sphere collider of `radius` around `center`. Under a non-uniform scale
// the sphere stays round and takes the largest scale axis.
#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    SphereCollider()
        : Collider(ColliderShape::Sphere)
    {
    }
    SphereCollider(const SphereCollider&) = default;

    float radius() const { return radius_; }
    void SetRadius(float radius);
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);

    std::unique_ptr<Component> CloneComponent() const override { return CloneAs(*this); }

private:
    float radius_ = 0.5f;
    Vector3 center_{0, 0, 0};
};

}  // namespace engine
