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
        // Pairs are looked for once per step, not on every move of a static
        // collider: a platform coming back into the tower re-boxes sixteen
        // segments, and each immediate search walks both trees.
        broadphase.m_deferedcollide = true;
    }
};

}  // namespace engine::physics_detail
