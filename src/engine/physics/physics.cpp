/*
 * Forwards the game's queries and settings to the one PhysicsWorld, keeping no state here; the
 * sphere query goes straight to the collider registry, with the world's trigger setting added.
 */
#include "engine/physics/physics.h"

#include "engine/physics/internal/finite.h"
#include "engine/physics/internal/world_state.h"
#include "engine/physics/physics_world.h"

namespace engine {

int Physics::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results, uint32_t layerMask)
{
    // Cleared before the check, so a refused query leaves an empty list beside its 0, not the hits
    // of an earlier one.
    results.clear();
    if (!physics_detail::AcceptFinite(Vector3(center.x, center.y, radius), "Physics.OverlapSphere")) return 0;
    physics_detail::WorldState& s = PhysicsWorld::Get().State();
    s.colliders.QuerySphere(center, radius, layerMask, s.queriesHitTriggers, results);
    return static_cast<int>(results.size());
}

bool Physics::queriesHitTriggers() { return PhysicsWorld::Get().State().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { PhysicsWorld::Get().State().queriesHitTriggers = hit; }

Vector3 Physics::gravity() { return PhysicsWorld::Get().gravity(); }
void Physics::SetGravity(const Vector3& gravity) { PhysicsWorld::Get().SetGravity(gravity); }

}  // namespace engine
