#pragma once
// The physics library's world and its parts, in construction order.
#include <btBulletDynamicsCommon.h>

namespace engine::physics_detail {

// The library's default pools hold 4,096 contact manifolds and as many pair
// algorithms, 4 MB made and touched at start-up; the tower has one ball among
// its platforms, so a thousand of each is plenty. A pool that runs out is
// not an error: the library then takes further ones from the heap.
inline btDefaultCollisionConstructionInfo SmallPools()
{
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 1024;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    return info;
}

struct BulletWorld {
    btDefaultCollisionConfiguration configuration{SmallPools()};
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
