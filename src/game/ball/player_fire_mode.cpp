// Fire mode: long smashes fill the bar; a full bar makes the ball pass
// obstacles until it has drained.
#include "app/extend_kelvo.h"
#include "audio/sound_mgr.h"
#include "engine/core/time.h"
#include "game/ball/player_controller.h"

namespace Zorbel {
namespace {

constexpr engine::Color kFillingColor{1, 1, 1, 1};
constexpr engine::Color kFireColor{1, 0, 0, 1};

}  // namespace

// After a destroyed platform (not the last): only platforms beyond the first
// comboStartColums of a press count, and nothing counts in fire mode.
void PlayerController::FireModeStep()
{
    if (isComboReached || destructInARow <= comboStartColums) return;
    engine::Image* bar = comboFillbarImage.Get();
    if (!isComboEnabled) {
        ExtendKelvo::SetVisible(comboObject.Get(), true);
        if (bar) bar->SetColor(kFillingColor);
        isComboEnabled = true;
    }
    comboTimer += comboTimePerDestruct;
    if (comboTimer >= 1.0f) {
        if (engine::ParticleSystem* trail = playerTrailParticleSystem.Get()) trail->Stop();
        if (engine::ParticleSystem* fire = comboParticleSystem.Get()) fire->Play();
        if (const ResZorbel* registry = ResZorbel::Instance.Get()) SoundMgr::play(registry->sFireUp, "");
        isComboReached = true;
        if (bar) {
            bar->SetColor(kFireColor);
            bar->SetFillAmount(1);
        }
    }
}

// Every frame: holding keeps a filling bar; fire mode drains held or not; a
// lifted finger drains either. A spent bar switches fire mode off and starts
// the press count again.
void PlayerController::Update()
{
    if (!isEnabled || !isComboEnabled) return;
    const float drain = engine::Time::deltaTime() / comboActiveTime;
    if (mouseDown) {
        if (isComboReached) {
            comboTimer -= drain;
            if (comboTimer <= kComboWarningLevel) ExtendKelvo::SetVisible(comboWarningObject.Get(), true);
        }
    } else {
        comboTimer -= drain;
    }
    if (engine::Image* bar = comboFillbarImage.Get()) bar->SetFillAmount(comboTimer);
    if (comboTimer <= 0) {
        if (engine::ParticleSystem* trail = playerTrailParticleSystem.Get()) trail->Play();
        if (engine::ParticleSystem* fire = comboParticleSystem.Get()) fire->Stop();
        isComboReached = false;
        isComboEnabled = false;
        ExtendKelvo::SetVisible(comboObject.Get(), false);
        ExtendKelvo::SetVisible(comboWarningObject.Get(), false);
        destructInARow = 0;
    }
}

}  // namespace Zorbel
