/*
 * Drives one frame: moves the clocks in Time, then calls the scene, the routine scheduler and the
 * hooks that are set, in a fixed order. Time not used up by fixed steps stays in the accumulator
 * for the next frame.
 */
#include "engine/core/loop.h"

#include <algorithm>

#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace engine {

FrameLoop& FrameLoop::Main()
{
    static FrameLoop loop;
    return loop;
}

void FrameLoop::Reset()
{
    accumulator_ = 0;
    stepsLastFrame_ = 0;
}

void FrameLoop::RunFrame(float unscaledDelta)
{
    Scene& scene = Scene::Current();
    RoutineScheduler& routines = RoutineScheduler::Get();

    const float frame = std::clamp(unscaledDelta, 0.0f, kMaxFrameTime);
    ++Time::frameCount_;
    Time::unscaledDelta_ = frame;
    Time::unscaledTime_ += frame;
    const float scaled = frame * Time::timeScale_;

    // 1. Platform events and input.
    if (hooks_.platformEvents) hooks_.platformEvents();

    // 2. Fixed steps. The scaled clock advances in whole steps here, then
    //    catches up to the frame's end below, so physics and frame time agree.
    const double frameStart = Time::time_;
    accumulator_ += scaled;
    stepsLastFrame_ = 0;
    const float step = Time::fixedDelta_;
    double stepClock = frameStart;
    // With a step of 0.02 and 0.05 gained, two steps run and 0.01 stays. The tolerance lets a step
    // run when rounding leaves the sum just short; a zero step skips the loop, which would
    // otherwise never end.
    while (step > 0 && accumulator_ >= step - 1e-7f) {
        accumulator_ -= step;
        ++stepsLastFrame_;
        stepClock += step;
        Time::inFixed_ = true;
        Time::delta_ = step;
        Time::time_ = stepClock;
        scene.RunFixedUpdate();
        if (hooks_.fixedTweens) hooks_.fixedTweens(step);
        if (hooks_.physicsWorld) hooks_.physicsWorld(step);
        routines.ResumeFixedUpdate();
        Time::inFixed_ = false;
    }
    // The tolerance can take the sum slightly below zero.
    if (accumulator_ < 0) accumulator_ = 0;

    // 3. Per-frame step.
    Time::time_ = frameStart + scaled;
    // Back from the fixed step to the frame's own length before Update reads it.
    Time::delta_ = scaled;
    scene.RunUpdate();
    routines.ResumeNextFrame(Time::frameCount_);
    routines.ResumeSeconds();
    if (hooks_.frameTweens) hooks_.frameTweens(scaled, frame);

    // 4. Late step.
    scene.RunLateUpdate();
    if (hooks_.afterLate) hooks_.afterLate(frame);
    if (hooks_.commitSaves) hooks_.commitSaves();

    // 5. Render.
    if (hooks_.render) hooks_.render();

    // 6. End of frame.
    routines.ResumeEndOfFrame();
    scene.FlushDestroys();
}

}  // namespace engine
