/*
 * Keeps the camera's height at the target's height plus offsetY, leaving x and z alone: Init jumps
 * there, FixedUpdate eases, and both do nothing until Awake has cached the transform.
 */
#include "game/screen/camera_follow.h"

#include <algorithm>

#include "engine/core/time.h"

namespace Zorbel {

void CameraFollow::Awake() { refTransform = transform(); }

void CameraFollow::Init()
{
    engine::GameObject* t = target.Get();
    if (!t || !refTransform) return;
    engine::Vector3 p = refTransform->Position();
    p.y = t->transform()->Position().y + offsetY;
    refTransform->SetPosition(p);
}

void CameraFollow::FixedUpdate()
{
    engine::GameObject* t = target.Get();
    if (!t || !refTransform) return;
    engine::Vector3 p = refTransform->Position();
    if (p.y <= minYPosition) return;
    // With speed 5, a step of 0.02 s closes a tenth of the gap; the clamp prevents overshooting.
    const float share = std::clamp(engine::Time::fixedDeltaTime() * speed, 0.0f, 1.0f);
    const float goal = t->transform()->Position().y + offsetY;
    p.y += (goal - p.y) * share;
    refTransform->SetPosition(p);
}

}  // namespace Zorbel
