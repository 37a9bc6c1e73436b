#pragma once
// Physics queries and world settings, as the game asks for them.
#include <cstdint>
#include <vector>

#include "engine/core/types.h"

namespace engine {

class Collider;

class Physics {
public:
    static constexpr uint32_t kAllLayers = 0xffffffffu;

    // Every enabled collider on an active object that touches the sphere and
    // whose object's layer is in `layerMask`, appended to `results` (cleared
    // first). Colliders take their objects' current placement first. Returns
    // the number found. The pointers are valid until the colliders are destroyed.
    static int OverlapSphere(
        const Vector3& center, float radius, std::vector<Collider*>& results, uint32_t layerMask = kAllLayers);

    // Whether queries find trigger colliders (default true).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    static Vector3 gravity();
    static void SetGravity(const Vector3& gravity);
};

}  // namespace engine
