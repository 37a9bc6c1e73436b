#pragma once
// The ball. While a finger is held it drops through the tower one platform
// per drop, breaking each platform it passes; lifted, it rests and bounces on
// the platform below. Before every drop it tests the segment directly below
// it: an obstacle kills it at once (nothing broken yet in this press) or after
// a short grace time, unless fire mode is on. Breaking the last platform wins.
//
// Fire mode (filled by long smashes, drained every frame), the breakup of the
// ball on death and the skin attach live here too, in their own source files.
//
// Timing: presses and releases come from the HUD's input handling. Drops are
// tweens of the ball root's height advanced in the physics step; a drop's
// completion (score, platform break, win) runs inside that step, and the jump
// routine, resumed after the step, starts the next drop there.
//
// One jump routine at a time: every press starts a routine and retires the
// routines of earlier presses (a generation count each routine checks after
// every wait), so a release and a new press within one drop, or within one
// step of a grace timer, never leave two routines acting on the drops. The
// death sequence runs only while the ball is alive, so at most once per life.
//
// Scene layout: this component sits outside the ball root (playerTransform),
// since the root is hidden when the ball breaks and hiding an object stops the
// routines of its components.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/animator.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/image.h"
#include "game/resources/res_actor.h"
#include "game/resources/res_zorbel.h"
#include "game/tower/level_controller.h"
#include "game/tower/platform.h"

namespace Zorbel {

class PlayerController : public engine::Component {
public:
    static constexpr float PITCH_MIN = 1.0f;
    static constexpr float PITCH_MAX = 2.0f;
    // Radius of the spot below the ball that the obstacle test looks at.
    static constexpr float kGroundProbeRadius = 0.1f;
    static constexpr float kComboWarningLevel = 0.2f;
    static constexpr float kExplosionForce = 5.0f;
    static constexpr float kExplosionRadius = 10.0f;
    static constexpr int kModelRenderQueue = 3000;

    static inline engine::Handle<PlayerController> instance;

    // Editor data.
    engine::Handle<engine::GameObject> playerTransform;  // the ball's root: dropped, tested, hidden on death
    engine::Handle<engine::Animator> playerAnimator;  // the ball model's bounce; carries the hit effect
    engine::Handle<engine::GameObject> playerDestructedModel;  // the broken model attached now
    engine::Handle<engine::ParticleSystem> playerTrailParticleSystem;
    float playerOffset = 0.45f;
    engine::Handle<LevelController> levelController;
    engine::Handle<engine::GameObject> comboObject;
    engine::Handle<engine::Image> comboFillbarImage;
    engine::Handle<engine::GameObject> comboWarningObject;
    engine::Handle<engine::ParticleSystem> comboParticleSystem;

    // Fire mode (copied from the tuning record at creation).
    int comboStartColums = 5;
    int comboRequireColums = 10;
    float comboActiveTime = 1.0f;
    float comboTimePerDestruct = 0.1f;
    bool isComboEnabled = false;
    float comboTimer = 0;
    bool isComboReached = false;
    int destructInARow = 0;

    int downParameterHash = 0;
    engine::RoutineHandle jumpRoutine;  // the latest press's routine; never used to stop one
    engine::TweenHandle movementTween;  // the current or last drop
    std::vector<engine::Handle<engine::Rigidbody>> destructRigidbodies;
    std::vector<engine::Vector3> desctructPlayerPositions;

    engine::Event<bool> onPlayerDown;
    engine::Event<Platform*> onPlayerDestructPlatform;
    engine::Event<> onGameStarted;

    engine::WaitForFixedUpdate fallWait;
    bool isEnabled = true;
    bool isGameStarted = false;
    bool mouseDown = false;
    float vibrationCooldown = 0.06f;
    float vibrationTime = -3.4028235e38f;

    engine::Handle<ResActor> resActor;
    engine::Handle<ResZorbel> resZorbel;

    bool IsGameStarted() const { return isGameStarted; }

    void Awake() override;
    void OnDestroy() override;
    // The fire-mode drain.
    void Update() override;

    void MouseDown();
    void MouseUp();
    // Level start: onto the top platform, waiting for the first touch.
    void Init();
    // Level start and revive: pieces back, ball shown, fire mode off, alive.
    void ResetPlayer();
    // True when a collider tagged "Obstacle" lies at the spot of the platform directly below the ball.
    bool CheckPlatformGround(const Platform* platform) const;

    void LongVibration();
    static void PlayBounceSound();
    static void PlayDestructSound(float pitch);
    // 2 at or below 0, 1 at or above 1, linear between.
    static float DestructPitch(float pitch);

    // Skins and breakup.
    void SetActor();
    void SetModel(int index);
    void SetDestruct(int index);
    void DestructPlayer();
    void DestructInit();
    void DestructedReset();
    engine::Routine DestructedReEnable();

    // The routine of one press.
    engine::Routine JumpRoutine(uint32_t generation);
    // The step at the end of a drop onto `platform`'s successor.
    void OnDropComplete(Platform* platform);
    // Whether the routine of this generation is the current one.
    bool IsCurrentJump(uint32_t generation) const { return generation == jumpGeneration_; }

private:
    void FireModeStep();
    void Die(Platform* platform);
    void ObstacleFeedback(Platform* platform);
    void StartDrop(Platform* platform);
    const ProjectData* Tuning() const;

    uint32_t jumpGeneration_ = 0;
    bool continueJump_ = false;
};

}  // namespace Zorbel
