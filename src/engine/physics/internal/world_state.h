#pragma once
// Everything the physics world holds, for the module's own files.
#include <memory>
#include <vector>

#include "engine/physics/internal/bullet_world.h"
#include "engine/physics/internal/collider_registry.h"

namespace engine {
class Rigidbody;
}

namespace engine::physics_detail {

struct WorldState {
    std::unique_ptr<BulletWorld> bullet;
    ColliderRegistry colliders;
    std::vector<Rigidbody*> bodies;  // enabled bodies; each body's proxy knows its slot
    std::vector<Aabb> reaches;  // the step's scratch: where each moving body can get to
    Vector3 gravity{0, -9.81f, 0};
    bool queriesHitTriggers = true;
};

}  // namespace engine::physics_detail
