#pragma once
// Dynamic resolution for the 3D pass: picks the share of the full resolution the
// scene is drawn at, from the times frames take, so that a weak GPU keeps the
// frame rate and a strong one keeps every pixel. The interface is always drawn
// at full resolution; only the scene behind it is scaled.
//
// The scale moves in steps. Over budget on average for a short while: one step
// down, or several when every one of those frames is far over. Well under budget
// for a longer while: one step up, as a trial; a trial that goes over budget at
// once steps back (sooner than a plain step down) and waits twice as long before
// the next one, so a frame rate at the edge does not make the picture pump.
// Pure logic: it is fed frame times, it never reads a clock.
#include <array>

namespace engine {

class ResolutionGovernor {
public:
    // Shares of the full width and height (the pixel count falls with the square).
    // Steps of a sixteenth below one half: down there each step is a large share of
    // the pixels, and a coarser step would overshoot and then trial back up (pumping).
    // Three eighths is the floor: below it a bilinear stretch turns edges into steps.
    static constexpr std::array<float, 7> kScales = {1.0f, 0.875f, 0.75f, 0.625f, 0.5f, 0.4375f, 0.375f};

    explicit ResolutionGovernor(float budgetSeconds = 1.0f / 60.0f);

    // One frame's time, from the end of the previous frame to the end of this one.
    void AddFrame(float seconds);
    float Scale() const { return kScales[step_]; }
    // Back to full resolution, forgetting what was learnt (a new scene, a resize).
    void Reset();

private:
    float budget_;
    int step_ = 0;
    float average_ = 0;  // exponentially weighted frame time
    int framesAtStep_ = 0;
    int overFrames_ = 0;
    float fastestOver_ = 0;  // the fastest frame since the average went over budget
    int underFrames_ = 0;
    int upWait_;  // frames well under budget before trying a step up
    bool trial_ = false;  // the current step is a trial step up
};

}  // namespace engine
