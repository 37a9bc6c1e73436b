#pragma once
// A box collider: `size` in the object's local units, centred at `center`.
#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider()
        : Collider(ColliderShape::Box)
    {
    }
    BoxCollider(const BoxCollider&) = default;

    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& size);
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);

    std::unique_ptr<Component> CloneComponent() const override { return CloneAs(*this); }

private:
    Vector3 size_{1, 1, 1};
    Vector3 center_{0, 0, 0};
};

}  // namespace engine
