/*
 * Runs the ball's life: a press starts a routine that tests the next platform and then either
 * starts a drop or kills the ball. The drop is a tween, and its completion scores, breaks the
 * platform and detects the win, while the routine waits for it in fixed steps. The two sides meet
 * in shared state: the press flag, the count of platforms broken in this press, the tween handle
 * and the alive flag. Awake must run first, since it installs the registries that the rest reads.
 */
#include "game/ball/player_controller.h"

#include <limits>

#include "app/extend_kelvo.h"
#include "audio/sound_mgr.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/tween/tween_manager.h"
#include "game/ball/ball_tower_resources.h"
#include "game/ball/game_flow.h"
#include "game/ball/hit_effect.h"
#include "game/ball/vibration.h"
#include "game/ball/zorbel_config.h"
#include "game/progress/actor_data.h"

namespace Zorbel {
namespace {

using engine::GameObject;
using engine::Vector3;

// Colliders found by the obstacle test; kept for the life of the process so a test allocates nothing.
std::vector<engine::Collider*>& ProbeHits()
{
    static std::vector<engine::Collider*> hits = [] {
        std::vector<engine::Collider*> v;
        v.reserve(64);
        return v;
    }();
    return hits;
}

}  // namespace

void PlayerController::Awake()
{
    instance = this;
    // Both registries must be set before SetActor and Tuning, which read them through their static
    // instances.
    ResActor::SetInstance(resActor.Get());
    ResZorbel::SetInstance(resZorbel.Get());
    // The tower reaches the registry through the ball's module.
    TowerResources::SetCurrent(&BallTowerResources());
    downParameterHash = engine::Animator::StringToHash("Down");

    ActorData::Init();
    SetActor();

    if (const ProjectData* tuning = Tuning()) {
        comboStartColums = tuning->comboStartColums;
        comboRequireColums = tuning->comboRequireColums;
        comboActiveTime = tuning->comboActiveTime;
    } else {
        engine::Log::Error("PlayerController: no tuning record; the fire mode keeps its own values");
    }
    // The share of the fire bar that one platform is worth: 10 required platforms give 0.1.
    comboTimePerDestruct = 1.0f / static_cast<float>(comboRequireColums);
    fallWait = engine::WaitForFixedUpdate{};
}

void PlayerController::OnDestroy()
{
    // Cleared only if it still names this ball, so a ball that has since taken over keeps its
    // place.
    if (instance.Get() == this) instance.Reset();
    if (TowerResources::Current() == &BallTowerResources()) TowerResources::SetCurrent(nullptr);
    movementTween.Kill();
}

// Null when there is no registry or no record, so callers bring their own fallback values.
const ProjectData* PlayerController::Tuning() const
{
    const ResZorbel* registry = ResZorbel::Instance.Get();
    return registry ? registry->projectData.get() : nullptr;
}

bool PlayerController::CheckPlatformGround(const Platform* platform) const
{
    const GameObject* root = playerTransform.Get();
    if (!platform || !root) return false;
    Vector3 spot = root->transform()->Position();
    // The ball's x and z at the platform's height: the probe tests the segment that is under the
    // ball at this moment, and the answer can change as the tower turns.
    spot.y = platform->transform()->Position().y;
    std::vector<engine::Collider*>& hits = ProbeHits();
    engine::Physics::OverlapSphere(spot, kGroundProbeRadius, hits);
    for (const engine::Collider* c : hits)
        if (c->CompareTag("Obstacle")) return true;
    return false;
}

void PlayerController::MouseDown()
{
    if (mouseDown) return;  // a second finger
    // Set before the routine starts, because the routine ends at its first check if the flag is
    // false.
    mouseDown = true;
    if (!isGameStarted) {
        onGameStarted.Invoke();
        isGameStarted = true;
    }
    if (engine::Animator* animator = playerAnimator.Get()) animator->SetBool(downParameterHash, true);
    jumpRoutine = StartCoroutine(JumpRoutine(++jumpGeneration_));
    onPlayerDown.Invoke(true);
}

// Does not stop the routine or the drop: the routine sees the cleared flag at its next check. Die
// and the win clear isEnabled before calling this, so they give no obstacle feedback.
void PlayerController::MouseUp()
{
    if (isEnabled && destructInARow > 1) {
        Platform* next = levelController ? levelController->NextPlatform() : nullptr;
        if (next && CheckPlatformGround(next)) ObstacleFeedback(next);
    }
    if (engine::Animator* animator = playerAnimator.Get()) animator->SetBool(downParameterHash, false);
    onPlayerDown.Invoke(false);
    mouseDown = false;
}

engine::Routine PlayerController::JumpRoutine(uint32_t generation)
{
    // A drop still running from an earlier press that ends after this reset counts toward the new
    // press.
    destructInARow = 0;
    continueJump_ = true;
    while (continueJump_) {
        // A drop in progress always finishes, even after a release.
        while (movementTween.IsActive() && !movementTween.IsComplete()) {
            co_await fallWait;
            if (!IsCurrentJump(generation)) co_return;  // a newer press took over
        }
        if (!IsCurrentJump(generation) || !continueJump_ || !mouseDown) co_return;

        Platform* platform = levelController ? levelController->NextPlatform() : nullptr;
        if (!platform) co_return;

        if (CheckPlatformGround(platform) && !isComboReached) {
            // With nothing broken in this press the ball dies at once. Otherwise playerSafeTime is
            // counted down, and a missing tuning record leaves no grace.
            if (destructInARow > 0) {
                const ProjectData* tuning = Tuning();
                float timer = tuning ? tuning->playerSafeTime : 0.0f;
                // The platform may be destroyed during the waits. The handle then gives null,
                // which Die accepts.
                const engine::Handle<Platform> held(platform);
                while (timer > 0) {
                    timer -= engine::Time::deltaTime();
                    if (!mouseDown) co_return;  // lifted in time: the ball rests above the obstacle
                    co_await fallWait;
                    if (!IsCurrentJump(generation)) co_return;
                }
                platform = held.Get();
            }
            Die(platform);
            co_return;
        }
        StartDrop(platform);
    }
}

void PlayerController::Die(Platform* platform)
{
    if (!isEnabled) return;  // already dead or won: one death per life
    if (platform) platform->ScalePlatform();
    DestructPlayer();
    if (const ResZorbel* registry = ResZorbel::Instance.Get()) SoundMgr::play(registry->sGameOver, "");
    // Cleared before MouseUp and the game screen's call, so a further Die returns early until
    // ResetPlayer revives the ball.
    isEnabled = false;
    ExtendKelvo::SetVisible(comboObject.Get(), false);
    MouseUp();
    if (GameFlow* flow = GameFlow::Current()) flow->CheckGameOverRevive();
}

void PlayerController::StartDrop(Platform* platform)
{
    movementTween.Kill();
    // The callbacks hold handles rather than raw pointers, so a completion can tell that the ball
    // or the platform is gone.
    const engine::Handle<GameObject> root = playerTransform;
    const engine::Handle<PlayerController> self(this);
    const engine::Handle<Platform> target(platform);
    const ProjectData* tuning = Tuning();
    const float fallTime = tuning ? tuning->playerFallTime : 0.05f;
    // Init rests the ball at a platform's height plus playerOffset. This is the same height
    // shifted by PLATFORM_POSITION_VALUE: for a platform at 3 and an offset of 0.45 it is 3.45
    // minus that value.
    const float endY = platform->transform()->Position().y - LevelController::PLATFORM_POSITION_VALUE + playerOffset;
    movementTween = engine::TweenManager::Instance()
                        .To(
                            root, [root] { return root->transform()->Position().y; },
                            [root](float y) {
                                Vector3 at = root->transform()->Position();
                                at.y = y;
                                root->transform()->SetPosition(at);
                            },
                            endY, fallTime)
                        .SetUpdate(engine::UpdateType::Fixed)
                        .SetAutoKill(false)
                        .OnComplete([self, target] {
                            if (self) self->OnDropComplete(target.Get());
                        });
}

void PlayerController::OnDropComplete(Platform* platform)
{
    if (!platform) return;  // the tower was cleared under the drop
    const float now = engine::Time::time();
    // vibrationTime starts at the lowest float, so the first drop always passes this test. With a
    // cooldown of 0.06, a buzz at 1.00 suppresses one at 1.05.
    if (ZorbelConfig::vibration && now >= vibrationTime + vibrationCooldown) {
        Vibration::Vibrate(ZorbelConfig::middleVibration);
        vibrationTime = now;
    }
    // The score stops at the integer limit rather than wrapping to a negative one.
    if (GameFlow* flow = GameFlow::Current())
        if (const int score = flow->GetScore(); score < std::numeric_limits<int>::max()) flow->SetScore(score + 1);
    ++destructInARow;
    LevelController* tower = levelController.Get();
    if (tower) tower->DestructPlatform(platform);
    onPlayerDestructPlatform.Invoke(platform);

    // Counted after the platform is destroyed, so an empty queue means that it was the last one. A
    // missing tower ends the run as well.
    if (!tower || tower->PlatformsQueueCount() == 0) {
        if (engine::ParticleSystem* trail = playerTrailParticleSystem.Get()) trail->Play();
        if (engine::ParticleSystem* fire = comboParticleSystem.Get()) fire->Stop();
        ExtendKelvo::SetVisible(comboObject.Get(), false);
        if (GameFlow* flow = GameFlow::Current()) flow->OnGameWin();
        isEnabled = false;
        MouseUp();
        // Makes the waiting routine leave instead of looking for another platform.
        continueJump_ = false;
        return;
    }

    FireModeStep();

    // Covers a finger lifted during the drop: only now is the ball above the platform it will rest
    // on, so the obstacle test is made here.
    if (destructInARow >= 2 && !mouseDown) {
        Platform* next = tower->NextPlatform();
        if (next && CheckPlatformGround(next)) ObstacleFeedback(next);
    }
}

// The tower must already have its platforms, or the ball keeps its old height. Clearing
// isGameStarted makes the next press raise onGameStarted again.
void PlayerController::Init()
{
    GameObject* root = playerTransform.Get();
    if (Platform* top = levelController ? levelController->NextPlatform() : nullptr; top && root) {
        Vector3 at = root->transform()->Position();
        at.y = top->transform()->Position().y + playerOffset;
        root->transform()->SetPosition(at);
    }
    isGameStarted = false;
    ResetPlayer();
}

// Leaves the ball's height and isGameStarted alone, so a revive goes on from where the ball died.
// destructInARow is reset by the next press.
void PlayerController::ResetPlayer()
{
    DestructedReset();
    StartCoroutine(DestructedReEnable());
    // The pieces are hidden one by one as well as through their model. DestructPlayer switches
    // both on again.
    for (const auto& piece : destructRigidbodies)
        if (piece) piece->gameObject()->SetActive(false);
    ExtendKelvo::SetVisible(comboWarningObject.Get(), false);
    ExtendKelvo::SetVisible(playerDestructedModel.Get(), false);
    ExtendKelvo::SetVisible(playerTransform.Get(), true);
    if (engine::Animator* animator = playerAnimator.Get())
        if (auto* hit = animator->gameObject()->GetComponent<HitEffect>()) hit->ResetPlay();
    isComboEnabled = false;
    comboTimer = 0;
    isEnabled = true;
    isComboReached = false;
}

}  // namespace Zorbel
