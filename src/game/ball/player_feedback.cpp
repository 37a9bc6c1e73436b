// The ball's sounds and vibrations.
#include <algorithm>

#include "audio/sound_mgr.h"
#include "game/ball/player_controller.h"
#include "game/ball/vibration.h"
#include "game/ball/zorbel_config.h"

namespace Zorbel {

void PlayerController::LongVibration()
{
    if (ZorbelConfig::vibration) Vibration::Vibrate(ZorbelConfig::longVibration);
}

void PlayerController::PlayBounceSound()
{
    if (const ResZorbel* registry = ResZorbel::Instance.Get()) SoundMgr::play(registry->sPlatBounce, "");
}

float PlayerController::DestructPitch(float pitch)
{
    return PITCH_MAX + (PITCH_MIN - PITCH_MAX) * std::clamp(pitch, 0.0f, 1.0f);
}

void PlayerController::PlayDestructSound(float pitch)
{
    if (SoundMgr::MuteSound) return;
    if (const ResZorbel* registry = ResZorbel::Instance.Get())
        SoundMgr::PlaySound2D(registry->sClipPlatDestruct, "", DestructPitch(pitch), 1.0f);
}

// The bump on an obstacle after a release: a long pulse, the platform's pulse and the bounce sound.
void PlayerController::ObstacleFeedback(Platform* platform)
{
    LongVibration();
    platform->ScalePlatform();
    PlayBounceSound();
}

}  // namespace Zorbel
