#pragma once
// The bounce contact of the ball: a splash on the platform (from a pool of 5
// that grows), the touch sound (at half volume behind the result and skins
// dialogs) and a short vibration. Every destroyed platform hides all splashes.
#include <memory>

#include "engine/core/component.h"
#include "engine/render/particle_system.h"
#include "game/ball/hit_effect.h"
#include "game/tower/pool_simple.h"

namespace Zorbel {

class LevelController;
class Platform;
class PlayerController;

class PlayerHitParticle : public HitEffect {
public:
    // Editor data.
    engine::Handle<PlayerController> playerController;
    engine::Handle<LevelController> levelController;
    engine::Handle<engine::GameObject> playerPosition;
    engine::Handle<engine::GameObject> hitParticleTemplate;
    engine::Vector3 particleOffset{0, 0, 0};

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ResetPlay() override;
    // The ball model's bounce animation calls this at the moment of contact.
    void OnHit() override;
    void OnPlayerDestructPlatform(Platform* platform);

    const PoolSimpleComponent<engine::ParticleSystem>* Pool() const { return hitParticlePool.get(); }

private:
    std::unique_ptr<PoolSimpleComponent<engine::ParticleSystem>> hitParticlePool;
    int listener_ = 0;
};

}  // namespace Zorbel
