#pragma once
// Moves the camera down with the ball, smoothly, in the physics step. Once
// the camera is at or below minYPosition it stays put until the next Init.
#include "engine/core/component.h"

namespace Zorbel {

class CameraFollow : public engine::Component {
public:
    engine::Handle<engine::GameObject> target;  // the ball
    float offsetY = 2;
    float speed = 5;  // share of the remaining height closed per step: fixed step x speed, at most 1
    float minYPosition = 5;

    void Awake() override;
    void FixedUpdate() override;
    // Level start: straight to the target's height + offsetY.
    void Init();

    std::unique_ptr<engine::Component> CloneComponent() const override { return CloneAs(*this); }

private:
    engine::Transform* refTransform = nullptr;  // our own transform
};

}  // namespace Zorbel
