#pragma once
// The game clocks. The frame loop sets them; everything else reads them.
// Inside the physics step deltaTime() is the fixed step.
namespace engine {

class Time {
public:
    static float deltaTime() { return delta_; }
    static float unscaledDeltaTime() { return unscaledDelta_; }
    static float fixedDeltaTime() { return fixedDelta_; }
    static float time() { return static_cast<float>(time_); }
    static double timeAsDouble() { return time_; }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static double unscaledTimeAsDouble() { return unscaledTime_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    static void SetFixedDeltaTime(float step) { fixedDelta_ = step; }
    static unsigned long long frameCount() { return frameCount_; }
    static bool inFixedStep() { return inFixed_; }

    // Back to the start state (tests).
    static void Reset();

private:
    friend class FrameLoop;
    static float delta_, unscaledDelta_, fixedDelta_, timeScale_;
    static double time_, unscaledTime_;
    static unsigned long long frameCount_;
    static bool inFixed_;
};

}  // namespace engine
