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
    for (int i = 0; i < frames; ++i) g.AddFrame(seconds);
    return g.Scale();
}

// What a frame of the current step costs, as a share of one at full quality.
float Cost(const ResolutionGovernor& g)
{
    return g.Scale() * g.Scale() * (g.PixelLighting() ? 1.0f : ResolutionGovernor::kCornerLightingCost);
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
        {"hopeless frames stop at the lowest scale", 0.2f, ResolutionGovernor::kSteps.back().scale},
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

TEST(ResolutionGovernor, StepsDownInOrderToTheFloorAndBackUpWhenTheLoadGoes)
{
    ResolutionGovernor g(kBudget);
    float last = Cost(g);
    int changes = 0;
    for (int i = 0; i < 200; ++i) {
        g.AddFrame(0.05f);
        if (Cost(g) != last) {
            EXPECT_LT(Cost(g), last) << "only down while every frame is slow";
            last = Cost(g);
            ++changes;
        }
    }
    EXPECT_FLOAT_EQ(g.Scale(), ResolutionGovernor::kSteps.back().scale);
    EXPECT_FALSE(g.PixelLighting());
    EXPECT_LT(changes, static_cast<int>(ResolutionGovernor::kSteps.size()) - 1) << "frames this slow skip steps";
    EXPECT_FLOAT_EQ(Feed(g, 20000, 0.008f), 1.0f) << "light frames win every pixel back";
    EXPECT_TRUE(g.PixelLighting()) << "and the lighting of every pixel";
}

TEST(ResolutionGovernor, HowFarTheFirstStepDownGoes)
{
    // A scene whose frame costs a fixed part plus a part that falls with the pixel
    // count and with lighting at the corners.
    struct Case {
        const char* what;
        float fixed;
        float perFullFrame;
        float hitch;  // one frame of this many seconds before the rest, or 0
        float firstScale;  // where the first change goes to
        bool firstPixelLighting;
    };
    const Case cases[] = {
        {"slightly slow frames: lighting at the corners, every pixel kept", 0.0f, kBudget * 1.3f, 0, 1.0f, false},
        {"three times the budget: straight to where the frames would fit", 0.0f, kBudget * 3.0f, 0, 0.625f, false},
        {"a fixed cost the pixels do not carry: no further than the pixels say", kBudget * 0.5f, kBudget * 2.5f, 0,
            0.625f, false},
        {"one long frame among frames that fit: one step at most", 0.0f, kBudget * 0.95f, 0.2f, 1.0f, false},
    };
    for (const Case& c : cases) {
        ResolutionGovernor g(kBudget);
        Feed(g, 200, 0.008f);
        ASSERT_TRUE(g.PixelLighting()) << "light frames earn full quality";
        if (c.hitch > 0) g.AddFrame(c.hitch);
        for (int i = 0; i < 600 && g.PixelLighting(); ++i) g.AddFrame(c.fixed + c.perFullFrame * Cost(g));
        EXPECT_FLOAT_EQ(g.Scale(), c.firstScale) << c.what;
        EXPECT_EQ(g.PixelLighting(), c.firstPixelLighting) << c.what;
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
        const bool trialFrame = !trialStarts.empty() && g.Scale() >= 1.0f;
        frame();
        slowFramesOfATrial = trialFrame ? slowFramesOfATrial + 1 : 0;
        mostSlowFramesOfATrial = std::max(mostSlowFramesOfATrial, slowFramesOfATrial);
        if (g.Scale() > last) trialStarts.push_back(i);
        last = g.Scale();
    }
    ASSERT_GE(trialStarts.size(), 3u);
    EXPECT_LE(mostSlowFramesOfATrial, 4) << "a failed trial is undone within a few frames";
    EXPECT_GT(trialStarts[2] - trialStarts[1], trialStarts[1] - trialStarts[0]);
    EXPECT_GE(g.Scale(), 0.875f) << "at the scale that fits, or at full size in a trial";
    EXPECT_FALSE(g.PixelLighting())
        << "trials at full size that fail lit at the corners never reach per-pixel lighting";
}

TEST(ResolutionGovernor, IgnoresTimesThatSayNothingAboutDrawing)
{
    ResolutionGovernor g(kBudget);
    for (float bad : {0.0f, -1.0f, 5.0f, std::numeric_limits<float>::quiet_NaN()}) Feed(g, 100, bad);
    EXPECT_FLOAT_EQ(g.Scale(), 1.0f);
    EXPECT_FALSE(g.PixelLighting()) << "nor do they earn lighting every pixel";
    Feed(g, 600, 0.2f);
    g.Reset();
    EXPECT_FLOAT_EQ(g.Scale(), 1.0f);
    EXPECT_FALSE(g.PixelLighting());
}

TEST(ResolutionGovernor, AStartKeepsEveryPixelAndEarnsLightingEveryPixel)
{
    ResolutionGovernor g(kBudget);
    EXPECT_FLOAT_EQ(g.Scale(), 1.0f);
    EXPECT_FALSE(g.PixelLighting()) << "the first frames, of which nothing is known, are lit at the corners";
    int frames = 0;
    while (!g.PixelLighting() && frames < 1000) {
        g.AddFrame(0.008f);
        ++frames;
    }
    EXPECT_GT(frames, 30) << "after a run of frames with room to spare";
    EXPECT_LT(frames, 120) << "within two seconds";

    // The first frame of a start (or after a reset) is drawn with everything new: it
    // says nothing of the frames after it, which fit.
    for (bool reset : {false, true}) {
        ResolutionGovernor fresh(kBudget);
        if (reset) {
            Feed(fresh, 600, 0.2f);
            fresh.Reset();
        }
        fresh.AddFrame(kBudget * 2.5f);
        for (int i = 0; i < 60; ++i) {
            fresh.AddFrame(0.010f);
            ASSERT_FLOAT_EQ(fresh.Scale(), 1.0f) << (reset ? "after a reset" : "at a start") << ", frame " << i;
        }
    }
}
