#pragma once
// Colliders: the shapes that physics queries find and rigid bodies bounce off.
//
// A collider takes its object's world placement (position, rotation, lossy
// scale). It is in the physics world while it is effectively enabled: its
// own flag set (SetEnabled) and its object active in the hierarchy. A
// disabled collider, or one on an inactive object, is found by no query.
// Tag and layer are the object's, read at the moment a query asks.
//
// A collider on an object that also carries an enabled Rigidbody is part of
// that body; otherwise it is static and follows its object as the scene moves.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;

namespace physics_detail {
class ColliderRegistry;
struct ColliderProxy;
struct ProxyAccess;
struct BodySync;
}  // namespace physics_detail

enum class ColliderShape { Box, Sphere, ConvexHull };

class Collider : public Component {
public:
    // Data for other systems: never stepped by the scene.
    bool StepsEachFrame() const override { return false; }
    Collider(const Collider& other);
    ~Collider() override;

    ColliderShape shape() const { return shape_; }

    // Triggers are found by queries but bodies pass through them.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    const std::string& tag() const { return gameObject()->tag(); }
    bool CompareTag(std::string_view tag) const { return gameObject()->CompareTag(tag); }
    int layer() const { return gameObject()->layer(); }

    // The enabled body this collider belongs to, or null for a static collider.
    Rigidbody* attachedRigidbody() const { return body_; }
    // In the physics world now (effectively enabled and registered).
    bool IsInWorld() const { return groupIndex_ >= 0; }

protected:
    explicit Collider(ColliderShape shape);

    // Subclasses call this after a change of size, center, radius or points.
    void ShapeChanged();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class physics_detail::ColliderRegistry;
    friend struct physics_detail::ProxyAccess;
    friend struct physics_detail::BodySync;

    ColliderShape shape_;
    bool isTrigger_ = false;
    // Where the registry keeps this collider (-1 when not in the world).
    int groupIndex_ = -1;
    int memberIndex_ = -1;
    int parkedIndex_ = -1;  // switched off with its stand-in kept (see ColliderRegistry::Remove)
    Rigidbody* body_ = nullptr;  // set while attached; the body detaches us before it goes
    std::unique_ptr<physics_detail::ColliderProxy> proxy_;  // the physics library's objects, made on first use
};

}  // namespace engine
