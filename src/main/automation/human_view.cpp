/*
 * Turns the drawn scene into what a player could perceive: black segments on the nearest rings,
 * the ball's angle and drop progress, the tower's spin and whether fire can be relied on. Look
 * refreshes all of it from the live ball, tower and materials. Ring contents are read afresh on
 * each call, but spin builds up across calls by following one ring, so Look has to run regularly
 * with a rising clock.
 */
#include "main/automation/human_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "game/ball/player_controller.h"
#include "game/tower/level_controller.h"
#include "game/tower/tower_resources.h"

namespace Zorbel {
namespace {

float AngleOf(const engine::Vector3& p) { return glm::degrees(std::atan2(p.x, p.z)); }

// What the eye takes from one ring: which segments are drawn black, and where.
void ReadRing(const Platform& platform, const engine::MaterialPtr& obstacle, SeenRing& out)
{
    // Counts inactive parts too, so the segment width a caller derives from it stays that of the
    // full ring.
    out.segments = static_cast<int>(platform.platformParts.size());
    out.obstacles = 0;
    for (size_t i = 0; i < platform.platformParts.size() && i < platform.platformRenderer.size(); ++i) {
        const engine::GameObject* part = platform.platformParts[i].Get();
        const engine::MeshRenderer* renderer = platform.platformRenderer[i].Get();
        if (!part || !renderer || !part->activeInHierarchy() || renderer->sharedMaterial() != obstacle) continue;
        if (out.obstacles >= static_cast<int>(out.obstacleAngles.size())) break;
        out.obstacleAngles[static_cast<size_t>(out.obstacles++)] = AngleOf(part->transform()->Position());
    }
}

float FirstSegmentAngle(const Platform& platform)
{
    const engine::GameObject* first = platform.platformParts.empty() ? nullptr : platform.platformParts[0].Get();
    return first ? AngleOf(first->transform()->Position()) : 0.0f;
}

}  // namespace

float AngleBetween(float a, float b)
{
    // fmod keeps the sign of its first argument, so one correction is enough to land in (-180,
    // 180]. From 170 to -170 the raw difference is -340, which becomes 20.
    float d = std::fmod(a - b, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

bool HumanView::Look(double now)
{
    PlayerController* ball = PlayerController::instance.Get();
    LevelController* tower = ball ? ball->levelController.Get() : nullptr;
    const engine::GameObject* root = ball ? ball->playerTransform.Get() : nullptr;
    const TowerResources* look = TowerResources::Current();
    // Reset before the early return, so a failed look leaves no ring in sight; the spin keeps its
    // last value.
    inSight_ = 0;
    ringsLeft_ = tower ? tower->PlatformsQueueCount() : 0;
    if (!root || !tower || !look || ringsLeft_ == 0) return false;

    const engine::MaterialPtr obstacle = look->PlatformMaterialObstacle();
    const engine::Vector3 at = root->transform()->Position();
    ballAngle_ = AngleOf(at);
    for (const engine::Handle<Platform>& handle : tower->platformsQueue) {
        if (inSight_ >= kSightRings) break;
        const Platform* platform = handle.Get();
        // Stops instead of skipping, because a ring's index must equal its distance below the
        // ball.
        if (!platform) break;
        ReadRing(*platform, obstacle, rings_[static_cast<size_t>(inSight_++)]);
    }

    // The ball rests at playerOffset above the ring below it and drops 0.5
    // through it; the drop slows towards its end.
    Platform* head = tower->NextPlatform();
    const float restY = head ? head->transform()->Position().y + ball->playerOffset : at.y;
    // With a drop of 0.5, a ball 0.2 below its rest height is 0.4 done. Without a head ring this
    // gives 0.
    dropDone_ = std::clamp((restY - at.y) / LevelController::PLATFORM_POSITION_VALUE, 0.0f, 1.0f);

    // The spin, from how far one ring in sight turned since the eye fixed on
    // it; the tower turns in steps of its own, so a single frame says little.
    ringChanged_ = lastHead_.Get() != head;
    lastHead_ = head;
    Platform* watched = watched_.Get();
    bool stillInSight = false;
    for (const engine::Handle<Platform>& handle : tower->platformsQueue)
        stillInSight |= handle.Get() == watched && watched;
    // The farthest ring read is picked, as it stays in the queue longest. Its turn starts again
    // from zero, while spin_ holds the old estimate until the new watch is long enough.
    if (!stillInSight) {
        watched = tower->platformsQueue[static_cast<size_t>(inSight_ - 1)].Get();
        watched_ = watched;
        watchedSince_ = now;
        watchedTurned_ = 0;
        watchedLast_ = watched ? FirstSegmentAngle(*watched) : 0.0f;
    } else {
        const float angle = FirstSegmentAngle(*watched);
        // Summing small wrapped steps lets the total pass 180 degrees, which comparing only the
        // first and last angles could not show.
        watchedTurned_ += AngleBetween(angle, watchedLast_);
        watchedLast_ = angle;
        if (now - watchedSince_ >= kSpinWatch) spin_ = watchedTurned_ / static_cast<float>(now - watchedSince_);
    }

    const engine::GameObject* warning = ball->comboWarningObject.Get();
    fireSafe_ = ball->isComboReached && !(warning && warning->activeInHierarchy());
    return true;
}

}  // namespace Zorbel
