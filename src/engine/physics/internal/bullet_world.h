#pragma once
// The physics library's world and its parts, in construction order.
#include <btBulletDynamicsCommon.h>

namespace engine::physics_detail {

struct BulletWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    BulletWorld()
    {
        // Static colliders are re-boxed only when the collider sync moves them,
        // never wholesale every step.
        world.setForceUpdateAllAabbs(false);
    }
};

}  // namespace engine::physics_detail
