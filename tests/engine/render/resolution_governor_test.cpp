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
    for (int i = 0; i < frames; ++i) g.AddFrame(seconds);
    return g.Scale();
}

}  // namespace

TEST(ResolutionGovernor, SettlesWhereFramesFitTheBudget)
{
    struct Case {
        const char* what;
        float seconds;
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
        const float scale = Feed(g, 600, c.seconds);
        if (c.scale < 0)
            EXPECT_LT(scale, 1.0f) << c.what;
        else
            EXPECT_FLOAT_EQ(scale, c.scale) << c.what;
    }
}

TEST(ResolutionGovernor, StepsDownOneAtATimeAndBackUpWhenTheLoadGoes)
{
    ResolutionGovernor g(kBudget);
    float last = g.Scale();
    int steps = 0;
    for (int i = 0; i < 200; ++i) {
        g.AddFrame(0.05f);
        if (g.Scale() != last) {
            EXPECT_EQ(g.Scale(), ResolutionGovernor::kScales[++steps]) << "one step at a time";
            last = g.Scale();
        }
    }
    EXPECT_EQ(steps, static_cast<int>(ResolutionGovernor::kScales.size()) - 1);
    EXPECT_FLOAT_EQ(Feed(g, 20000, 0.008f), 1.0f) << "light frames win every pixel back";
}

TEST(ResolutionGovernor, AFailedTrialWaitsLongerBeforeTheNext)
{
    // Frames fit at 0.875 but not at full size: each trial at full size fails.
    ResolutionGovernor g(kBudget);
    const auto frame = [&g] { g.AddFrame(g.Scale() >= 1.0f ? kBudget * 1.5f : kBudget); };
    std::vector<int> trialStarts;
    float last = g.Scale();
    for (int i = 0; i < 3000; ++i) {
        frame();
        if (g.Scale() > last) trialStarts.push_back(i);
        last = g.Scale();
    }
    ASSERT_GE(trialStarts.size(), 3u);
    EXPECT_GT(trialStarts[2] - trialStarts[1], trialStarts[1] - trialStarts[0]);
    EXPECT_GE(g.Scale(), 0.875f) << "at the scale that fits, or at full size in a trial";
}

TEST(ResolutionGovernor, IgnoresTimesThatSayNothingAboutDrawing)
{
    ResolutionGovernor g(kBudget);
    for (float bad : {0.0f, -1.0f, 5.0f, std::numeric_limits<float>::quiet_NaN()}) Feed(g, 100, bad);
    EXPECT_FLOAT_EQ(g.Scale(), 1.0f);
    Feed(g, 600, 0.2f);
    g.Reset();
    EXPECT_FLOAT_EQ(g.Scale(), 1.0f);
}
