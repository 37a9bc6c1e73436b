#include "engine/render/resolution_governor.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float kSmoothing = 0.1f;  // weight of the newest frame in the average
// Average above budget x this: too slow. Just over the budget already costs frames a
// second; a display that paces frames holds them at the budget, under this.
constexpr float kOver = 1.03f;
// At or under budget (a display that paces frames holds them at the budget): maybe room to spare.
constexpr float kUnder = 1.02f;
constexpr int kDownAfter = 8;  // frames too slow before stepping down
// A trial step up that runs too slow is undone sooner: its slow frames are the ones
// a player sees as a stutter, and the step below is known to fit.
constexpr int kTrialDownAfter = 4;
// A scene starts lit at the corners, every pixel kept: nothing is known yet about the
// first frames (start-up's first above all, which is drawn whole), and lighting every
// pixel is earned by frames with room to spare, after kFirstUpWait: a strong GPU has
// it within a second and a half, a weak one never pays for it.
constexpr int kFirstStep = 1;
constexpr int kFirstUpWait = 90;  // frames with room before trying a step up
constexpr int kLongestUpWait = 1800;
constexpr int kTrialFrames = 30;  // a trial step up is judged in this many frames
// What a failed trial taught is forgotten after this many frames (a minute at 120 frames
// a second), so that a trial that failed for a passing reason is not held against the
// step for good, and a display that paces frames (which hides how much room there is)
// still tries again now and then.
constexpr int64_t kForgetTrialAfter = 7200;

// What drawing the scene at `step` costs, as a share of drawing it at full quality.
float CostOf(int step)
{
    const ResolutionGovernor::Step& s = ResolutionGovernor::kSteps[step];
    return s.scale * s.scale * (s.pixelLighting ? 1.0f : ResolutionGovernor::kCornerLightingCost);
}

// The step to go down to when frames take 1/`room` of what fits: far over the budget
// (a level starting at full size on a weak GPU) it skips the steps whose cost plainly
// cannot fit, so the player sees one stutter instead of a row of them. The pixel
// count and the lighting are all it counts on; what does not shrink with them (the
// interface, presenting) makes it aim high, never below where the frames fit: the
// rest is stepped one at a time.
int StepDownFrom(int step, float room)
{
    const int lowest = static_cast<int>(ResolutionGovernor::kSteps.size()) - 1;
    int to = step + 1;
    while (to < lowest && CostOf(to) / CostOf(step) > room) ++to;
    return std::min(to, lowest);
}

}  // namespace

ResolutionGovernor::ResolutionGovernor(float budgetSeconds)
    : budget_(budgetSeconds > 0 ? budgetSeconds : 1.0f / 60.0f)
{
    Reset();
}

void ResolutionGovernor::Reset()
{
    step_ = kFirstStep;
    average_ = budget_;
    framesAtStep_ = overFrames_ = underFrames_ = 0;
    fastestOver_ = 0;
    upWait_ = kFirstUpWait;
    trial_ = false;
    measuring_ = false;
    trialBase_ = 0;
    frames_ = 0;
    trialCost_.fill(0);
    trialCostAt_.fill(0);
}

bool ResolutionGovernor::TrialMayFit(int to)
{
    if (trialCost_[to] <= 0) return true;
    if (frames_ - trialCostAt_[to] > kForgetTrialAfter) {
        trialCost_[to] = 0;
        return true;
    }
    return average_ * trialCost_[to] <= budget_ * kOver;
}

void ResolutionGovernor::AddFrame(float seconds)
{
    // A hitch of a second or more (a pause, a debugger, a level loading) says nothing about drawing.
    if (!(seconds > 0) || seconds > 1.0f) return;
    // The first frame after a start or a reset is drawn with everything new to the
    // GPU (its programs compiled, its textures and meshes sent): two or three times
    // a later frame, and as the first in the average it would outweigh the next ten
    // and step a scene that fits down for its first second and a half.
    if (!measuring_) {
        measuring_ = true;
        return;
    }
    // The frames after it are often slow too (whatever they show for the first time),
    // so a start's average begins at the budget, as if the frames just fitted, rather
    // than at its first frame. A new step's average begins at its first frame: the
    // frames before it were measured at another step.
    const bool newStep = framesAtStep_ == 0 && frames_ > 0;
    average_ = newStep ? seconds : average_ + (seconds - average_) * kSmoothing;
    ++frames_;
    ++framesAtStep_;
    overFrames_ = average_ > budget_ * kOver ? overFrames_ + 1 : 0;
    fastestOver_ = overFrames_ <= 1 ? seconds : std::min(fastestOver_, seconds);
    underFrames_ = average_ < budget_ * kUnder ? underFrames_ + 1 : 0;

    const int lowest = static_cast<int>(kSteps.size()) - 1;
    if (overFrames_ >= (trial_ ? kTrialDownAfter : kDownAfter) && step_ < lowest) {
        // A failed trial: back down, and try again only after twice as long, and only
        // once the frames have the room its fastest frame says the step needs.
        if (trial_) {
            upWait_ = std::min(upWait_ * 2, kLongestUpWait);
            trialCost_[step_] = fastestOver_ / std::max(trialBase_, 1e-4f);
            trialCostAt_[step_] = frames_;
        }
        // How far: by the fastest frame of the slow run, so that one long frame (a hitch
        // the average still remembers) is not taken for a scene that needs far fewer pixels.
        // A failed trial goes back to the step it came from, which is known to fit.
        step_ = trial_ ? step_ + 1 : StepDownFrom(step_, budget_ * kOver / std::max(fastestOver_, budget_ * kOver));
        trial_ = false;
        framesAtStep_ = overFrames_ = underFrames_ = 0;
        return;
    }
    if (trial_ && framesAtStep_ >= kTrialFrames) {
        trial_ = false;  // the trial held: the step fits now, whatever an earlier one taught
        trialCost_[step_] = 0;
    }
    if (underFrames_ >= upWait_ && step_ > 0 && TrialMayFit(step_ - 1)) {
        trialBase_ = average_;
        --step_;
        trial_ = true;
        framesAtStep_ = overFrames_ = underFrames_ = 0;
    }
}

}  // namespace engine
