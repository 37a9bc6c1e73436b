/*
 * Checks how a ResolutionGovernor, given a frame budget, picks a render scale from its steps in
 * kScales as frame times come in. Tests pass times to AddFrame and read Scale afterwards. Some
 * feed fixed times; others work out each time from the current scale, so that the governor's
 * choice acts back on what it measures next. All of its history lives in the object, so each test
 * or table case makes a new one.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

#include "engine/render/resolution_governor.h"

using engine::ResolutionGovernor;

namespace {

constexpr float kBudget = 1.0f / 60.0f;

// Feeds `frames` frames of `seconds` each; returns the scale after them.
float Feed(ResolutionGovernor& g, int frames, float seconds)
{
    // The governor keeps its history between calls, so several Feeds in a row act as one long run.
    for (int i = 0; i < frames; ++i) g.AddFrame(seconds);
    return g.Scale();
}

}  // namespace

TEST(ResolutionGovernor, SettlesWhereFramesFitTheBudget)
{
    struct Case {
        const char* what;
        float seconds;
        // The exact scale to end at; a negative value asks only for something below full size.
        float scale;
    };
    const Case cases[] = {
        {"fast frames keep every pixel", 0.008f, 1.0f},
        {"frames at the budget keep every pixel", kBudget, 1.0f},
        {"slightly slow frames give up a step or more", kBudget * 1.3f, -1.0f},
        {"hopeless frames stop at the lowest scale", 0.2f, ResolutionGovernor::kScales.back()},
    };
    for (const Case& c : cases) {
        ResolutionGovernor g(kBudget);
        // 600 frames are 10 s at the budget, time enough to settle.
        const float scale = Feed(g, 600, c.seconds);
        if (c.scale < 0)
            EXPECT_LT(scale, 1.0f) << c.what;
        else
            EXPECT_FLOAT_EQ(scale, c.scale) << c.what;
    }
}

TEST(ResolutionGovernor, StepsDownInOrderToTheFloorAndBackUpWhenTheLoadGoes)
{
    ResolutionGovernor g(kBudget);
    float last = g.Scale();
    int changes = 0;
    for (int i = 0; i < 200; ++i) {
        // Three times the budget at any scale, so no step down ever helps.
        g.AddFrame(0.05f);
        if (g.Scale() != last) {
            EXPECT_LT(g.Scale(), last) << "only down while every frame is slow";
            last = g.Scale();
            ++changes;
        }
    }
    EXPECT_FLOAT_EQ(g.Scale(), ResolutionGovernor::kScales.back());
    // Visiting every step would take size - 1 changes; fewer means at least one was jumped over.
    EXPECT_LT(changes, static_cast<int>(ResolutionGovernor::kScales.size()) - 1) << "frames this slow skip steps";
    // Goes on from the floor with the same governor. 20000 frames of 8 ms are 160 s, as winning
    // steps back takes far longer than losing them.
    EXPECT_FLOAT_EQ(Feed(g, 20000, 0.008f), 1.0f) << "light frames win every pixel back";
}

TEST(ResolutionGovernor, HowFarTheFirstStepDownGoes)
{
    // A scene whose frame costs a fixed part plus a part that falls with the pixel count.
    struct Case {
        const char* what;
        // Seconds that stay the same at any scale.
        float fixed;
        // Seconds for the pixels at full size; they fall with the square of the scale, since width
        // and height both shrink.
        float perFullFrame;
        float hitch;  // one frame of this many seconds before the rest, or 0
        float firstStep;  // the scale the first change goes to
    };
    // At 1.3 budgets one step fits: 1.3 * 0.875^2 is about 0.995. At 3 budgets the pixels fit
    // below sqrt(1/3), about 0.577, so 0.5 is next. The third case also costs 3 budgets at full
    // size and goes to 0.5, although its fixed half leaves it at 1.125 budgets there.
    const Case cases[] = {
        {"slightly slow frames: one step", 0.0f, kBudget * 1.3f, 0, 0.875f},
        {"three times the budget: straight to where the pixels would fit", 0.0f, kBudget * 3.0f, 0, 0.5f},
        {"a fixed cost the pixels do not carry: no further than the pixels say", kBudget * 0.5f, kBudget * 2.5f, 0,
            0.5f},
        {"one long frame among frames that fit: one step at most", 0.0f, kBudget * 0.95f, 0.2f, 0.875f},
    };
    for (const Case& c : cases) {
        ResolutionGovernor g(kBudget);
        if (c.hitch > 0) g.AddFrame(c.hitch);
        float first = 1.0f;
        // Ends at the first change; without one, first stays 1 and matches no case.
        for (int i = 0; i < 600 && first == 1.0f; ++i) {
            g.AddFrame(c.fixed + c.perFullFrame * g.Scale() * g.Scale());
            first = g.Scale();
        }
        EXPECT_FLOAT_EQ(first, c.firstStep) << c.what;
    }
}

TEST(ResolutionGovernor, AFailedTrialWaitsLongerBeforeTheNext)
{
    // Frames fit at 0.875 but not at full size: each trial at full size fails.
    ResolutionGovernor g(kBudget);
    const auto frame = [&g] { g.AddFrame(g.Scale() >= 1.0f ? kBudget * 1.5f : kBudget); };
    std::vector<int> trialStarts;
    int slowFramesOfATrial = 0;
    int mostSlowFramesOfATrial = 0;
    float last = g.Scale();
    for (int i = 0; i < 3000; ++i) {
        // Taken before the frame, because AddFrame may change the scale this frame was drawn at.
        // Full-size frames before the first rise are the opening ones, not a trial.
        const bool trialFrame = !trialStarts.empty() && g.Scale() >= 1.0f;
        frame();
        slowFramesOfATrial = trialFrame ? slowFramesOfATrial + 1 : 0;
        mostSlowFramesOfATrial = std::max(mostSlowFramesOfATrial, slowFramesOfATrial);
        if (g.Scale() > last) trialStarts.push_back(i);
        last = g.Scale();
    }
    // An assert, since the gaps below read three entries.
    ASSERT_GE(trialStarts.size(), 3u);
    EXPECT_LE(mostSlowFramesOfATrial, 4) << "a failed trial is undone within a few frames";
    // Start frames of 100, 300 and 700 would pass, with gaps of 200 and then 400.
    EXPECT_GT(trialStarts[2] - trialStarts[1], trialStarts[1] - trialStarts[0]);
    EXPECT_GE(g.Scale(), 0.875f) << "at the scale that fits, or at full size in a trial";
}

TEST(ResolutionGovernor, IgnoresTimesThatSayNothingAboutDrawing)
{
    ResolutionGovernor g(kBudget);
    // The 5 s frame must be ignored although the 0.2 s ones below count as slow.
    for (float bad : {0.0f, -1.0f, 5.0f, std::numeric_limits<float>::quiet_NaN()}) Feed(g, 100, bad);
    EXPECT_FLOAT_EQ(g.Scale(), 1.0f);
    // Brings the scale down first, so that Reset has something to undo.
    Feed(g, 600, 0.2f);
    g.Reset();
    EXPECT_FLOAT_EQ(g.Scale(), 1.0f);
}
