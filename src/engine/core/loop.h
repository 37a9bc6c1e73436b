#pragma once
// The frame loop. One call to RunFrame is one frame, in this order:
//   1. platform events (window, focus, size, then pointer and back-key input,
//      whose handlers run at once)
//   2. physics steps: the accumulator gains the frame time (capped at 1/3 s);
//      while it holds a fixed step: components' FixedUpdate, tweens that advance
//      in the physics step, the physics world step, then routines waiting for
//      the end of the physics step
//   3. Update of every enabled component; routines waiting for the next frame
//      or for seconds resume; tweens on normal update advance
//   4. LateUpdate (the application root drains its queue here), then the
//      systems that follow the frame (sound output), then the saves of the
//      frame are committed in one transaction
//   5. render (skipped headless)
//   6. routines waiting for the end of the frame resume; deferred destroys happen
// Inputs: the frame's unscaled duration. Changes: the clocks in Time, every
// component and routine. Outputs: whatever the hooks below produce.
// The subsystems that core does not know (platform, tweens, physics, render)
// plug into the loop through the hooks.
#include <functional>

namespace engine {

class FrameLoop {
public:
    struct Hooks {
        std::function<void()> platformEvents;
        std::function<void(float fixedDelta)> fixedTweens;
        std::function<void(float fixedDelta)> physicsWorld;
        std::function<void(float scaledDelta, float unscaledDelta)> frameTweens;
        std::function<void(float unscaledDelta)> afterLate;
        // Makes the frame's saved values durable, before the frame shows them.
        std::function<void()> commitSaves;
        std::function<void()> render;
    };

    static constexpr float kMaxFrameTime = 1.0f / 3.0f;

    // The loop the game runs; other code reads it for its hooks.
    static FrameLoop& Main();

    Hooks& hooks() { return hooks_; }
    void RunFrame(float unscaledDelta);
    // Physics time not yet consumed by a fixed step.
    float Accumulator() const { return accumulator_; }
    int StepsLastFrame() const { return stepsLastFrame_; }
    void Reset();

private:
    Hooks hooks_;
    float accumulator_ = 0;
    int stepsLastFrame_ = 0;
};

}  // namespace engine
