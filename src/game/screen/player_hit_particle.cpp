/*
 * Plays the splash, sound and vibration of a bounce, each guarded on its own, so a missing splash
 * or muted sound does not hold back the rest. OnEnable and OnDisable pair the adding and removing
 * of the platform listener, so the ball calls back only while this component is enabled. ResetPlay
 * builds the pool that OnHit draws from.
 */
#include "game/screen/player_hit_particle.h"

#include "app/game_app.h"
#include "audio/sound_mgr.h"
#include "engine/audio/audio_source.h"
#include "game/ball/player_controller.h"
#include "game/ball/vibration.h"
#include "game/ball/zorbel_config.h"
#include "game/resources/res_zorbel.h"
#include "game/screen/dialogs/dlg_actors.h"
#include "game/screen/dialogs/dlg_game_over.h"
#include "game/screen/dialogs/dlg_game_win.h"
#include "game/tower/level_controller.h"
#include "game/tower/platform.h"

namespace Zorbel {

void PlayerHitParticle::Awake() { ResetPlay(); }

void PlayerHitParticle::OnEnable()
{
    if (PlayerController* ball = playerController.Get())
        listener_ = ball->onPlayerDestructPlatform.Add([this](Platform* p) { OnPlayerDestructPlatform(p); });
}

void PlayerHitParticle::OnDisable()
{
    if (PlayerController* ball = playerController.Get()) ball->onPlayerDestructPlatform.Remove(listener_);
}

void PlayerHitParticle::OnDestroy() { hitParticlePool.reset(); }

void PlayerHitParticle::ResetPlay()
{
    // Splashes get parented to platforms or to nothing, not to this object, so the old ones are
    // destroyed one by one before their pool is replaced.
    if (hitParticlePool)
        for (const auto& obj : hitParticlePool->pooledObjects) GameApp::Destroy(obj.Get());
    hitParticlePool = std::make_unique<PoolSimpleComponent<engine::ParticleSystem>>(
        "HitParticle", hitParticleTemplate.Get(), 5, true, nullptr);
}

void PlayerHitParticle::OnPlayerDestructPlatform(Platform* /*platform*/)
{
    if (hitParticlePool) hitParticlePool->ReturnToPoolEverything();
}

void PlayerHitParticle::OnHit()
{
    engine::ParticleSystem* splash
        = hitParticlePool ? hitParticlePool->GetPooledComponent(PoolInUse::WhenActiveSelf) : nullptr;
    if (splash) {
        engine::GameObject* obj = splash->gameObject();
        obj->SetActive(true);
        LevelController* tower = levelController.Get();
        Platform* next = tower ? tower->NextPlatform() : nullptr;
        // Hung on the next platform, the splash moves with it; with no platform it goes to the top
        // level. The world position is set afterwards, so the parent's own place does not shift
        // it.
        obj->SetParent(next ? next->gameObject() : nullptr, true);
        const engine::Vector3 at = playerPosition ? playerPosition->transform()->Position() : engine::Vector3(0);
        obj->transform()->SetPosition(at + particleOffset);
        splash->Play();
    }
    if (!SoundMgr::MuteSound)
        if (ResZorbel* res = ResZorbel::Instance.Get())
            if (engine::AudioSource* touch = res->sPlayerTouch.Get()) {
                const bool behindDialog = DlgGameOver::IsShow() || DlgGameWin::IsShow() || DlgActors::IsShow();
                touch->SetVolume(behindDialog ? 0.5f : 1.0f);
                // One source serves every bounce, so it is stopped first and a quick second bounce
                // starts the sound from its beginning.
                touch->Stop();
                touch->Play();
            }
    if (ZorbelConfig::vibration) Vibration::Vibrate(ZorbelConfig::shortVibration);
}

}  // namespace Zorbel
