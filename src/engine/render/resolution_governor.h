#pragma once
// Dynamic quality for the 3D pass: picks how the scene is drawn, from the times
// frames take, so that a weak GPU keeps the frame rate and a strong one keeps
// every pixel. The interface is always drawn at full resolution; only the scene
// behind it changes.
//
// The first thing given up is lighting worked out for every pixel: lit at the
// corners of the triangles instead, the tower's flat faces look all but the same
// (the highlight on curved surfaces is a little softer) for a large part of a
// weak GPU's frame. After that, the share of the full resolution the scene is
// drawn at falls, which blurs the whole picture.
//
// The scale moves in steps. Over budget on average for a short while: one step
// down, or several when every one of those frames is far over. Well under budget
// for a longer while: one step up, as a trial; a trial that goes over budget at
// once steps back (sooner than a plain step down) and waits twice as long before
// the next one, so a frame rate at the edge does not make the picture pump.
// A failed trial also teaches what the step above costs against the one below
// (the trial's frames against the frames before it): while the frames have no
// more room than that says the step above needs, it is not tried again, for
// 7,200 frames (a minute at 120 frames a second). Without that a GPU that can
// never afford per-pixel lighting shows a few slow frames every 1,800 frames
// (15 seconds at 120), for as long as it plays.
// Pure logic: it is fed frame times, it never reads a clock.
#include <array>
#include <cstdint>

namespace engine {

class ResolutionGovernor {
public:
    struct Step {
        float scale;  // share of the full width and height (the pixel count falls with the square)
        bool pixelLighting;  // lit per pixel, or at the triangles' corners
    };
    // Steps of a sixteenth below one half: down there each step is a large share of
    // the pixels, and a coarser step would overshoot and then trial back up (pumping).
    // Three eighths is the floor: below it a bilinear stretch turns edges into steps.
    static constexpr std::array<Step, 8> kSteps = {{{1.0f, true}, {1.0f, false}, {0.875f, false}, {0.75f, false},
        {0.625f, false}, {0.5f, false}, {0.4375f, false}, {0.375f, false}}};
    // What a scene lit at the corners costs against one lit per pixel, at one size:
    // about two thirds, measured with the software rasteriser on the tower.
    static constexpr float kCornerLightingCost = 0.7f;

    explicit ResolutionGovernor(float budgetSeconds = 1.0f / 60.0f);

    // One frame's time, from the end of the previous frame to the end of this one.
    void AddFrame(float seconds);
    float Scale() const { return kSteps[step_].scale; }
    bool PixelLighting() const { return kSteps[step_].pixelLighting; }
    // Back to the first step (every pixel, lit at the corners), forgetting what was
    // learnt (a new scene, a resize).
    void Reset();

private:
    // Whether a trial of step `to` (one above the current step) may fit, by what
    // its last failed trial taught, if anything.
    bool TrialMayFit(int to);

    float budget_;
    int step_ = 0;
    float average_ = 0;  // exponentially weighted frame time
    int framesAtStep_ = 0;
    int overFrames_ = 0;
    float fastestOver_ = 0;  // the fastest frame since the average went over budget
    int underFrames_ = 0;
    int upWait_ = 0;  // frames well under budget before trying a step up
    bool trial_ = false;  // the current step is a trial step up
    bool measuring_ = false;  // past the first frame after a start or reset
    float trialBase_ = 0;  // the average at the step below when the current trial began
    int64_t frames_ = 0;  // frames counted since the start or the last reset
    // Per step: what a failed trial of it measured, its frames' time over the frames'
    // at the step below (0: nothing known), and the frame at which it was learnt.
    std::array<float, kSteps.size()> trialCost_{};
    std::array<int64_t, kSteps.size()> trialCostAt_{};
};

}  // namespace engine
