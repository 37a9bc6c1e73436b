#include <algorithm>
#include <gtest/gtest.h>
#include <limits>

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

TEST(ResolutionGovernor, AStepThatDoesNotFitIsTriedRarelyAndBrieflyAndAgainWhenTheLoadGoes)
{
    // A scene's frame time at the current step, from its cost at full quality.
    struct Case {
        const char* what;
        float atFullSize;  // frame time lit at the corners, every pixel
        float perPixel;  // how much more lighting every pixel costs
        float belowFullSize;  // frame time at any smaller scale, or 0: by the pixel count
        float lighterAtFullSize;  // after the load goes, lit at the corners, every pixel
    };
    const Case cases[] = {
        {"a display that paces frames: at the budget below full size, a missed frame at it", kBudget * 2.0f, 1.0f,
            kBudget, 0},
        {"a weak GPU unpaced: room at the corners, per-pixel lighting far over", 0.0095f, 2.6f, 0, 0.005f},
    };
    constexpr int kFrames = 30000;
    for (const Case& c : cases) {
        ResolutionGovernor g(kBudget);
        float load = c.atFullSize;
        const auto frameTime = [&] {
            if (g.Scale() < 1.0f && c.belowFullSize > 0) return c.belowFullSize;
            return load * g.Scale() * g.Scale() * (g.PixelLighting() ? c.perPixel : 1.0f);
        };
        // Once settled (the first steps down and up take a few seconds), count the trials.
        constexpr int kSettled = 1000;
        int trials = 0, slowFramesOfATrial = 0, mostSlowFramesOfATrial = 0;
        bool inTrial = false;
        float lastCost = Cost(g);
        for (int i = 0; i < kFrames; ++i) {
            const bool slow = frameTime() > kBudget * 1.05f;
            g.AddFrame(frameTime());
            if (Cost(g) != lastCost) inTrial = Cost(g) > lastCost;
            if (inTrial && Cost(g) > lastCost && i >= kSettled) ++trials;
            slowFramesOfATrial = inTrial && slow ? slowFramesOfATrial + 1 : 0;
            mostSlowFramesOfATrial = std::max(mostSlowFramesOfATrial, slowFramesOfATrial);
            lastCost = Cost(g);
        }
        EXPECT_GE(trials, 2) << c.what << ": it does try again, now and then";
        EXPECT_LE(trials, 5) << c.what << ": about once a minute, not every quarter of a minute";
        EXPECT_LE(mostSlowFramesOfATrial, 4) << c.what << ": a failed trial is undone within a few frames";
        EXPECT_FALSE(g.PixelLighting()) << c.what;
        if (c.belowFullSize > 0) {
            EXPECT_FLOAT_EQ(g.Scale(), 0.875f) << c.what << ": at the scale that fits";
        }

        if (c.lighterAtFullSize <= 0) continue;
        // The scene gets lighter: the step that did not fit now has room, and gets it.
        load = c.lighterAtFullSize;
        int frames = 0;
        for (; frames < 2000 && !g.PixelLighting(); ++frames) g.AddFrame(frameTime());
        EXPECT_TRUE(g.PixelLighting()) << c.what << ": once the frames have the room a trial showed it needs";
        Feed(g, 600, frameTime());
        EXPECT_TRUE(g.PixelLighting()) << c.what << ": and it holds";
    }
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

    // The first frames of a start (or after a reset) are drawn with everything new:
    // they say nothing of the frames after them, which fit.
    for (bool reset : {false, true}) {
        ResolutionGovernor fresh(kBudget);
        if (reset) {
            Feed(fresh, 600, 0.2f);
            fresh.Reset();
        }
        fresh.AddFrame(kBudget * 2.5f);
        fresh.AddFrame(kBudget * 1.8f);
        for (int i = 0; i < 60; ++i) {
            fresh.AddFrame(0.010f);
            ASSERT_FLOAT_EQ(fresh.Scale(), 1.0f) << (reset ? "after a reset" : "at a start") << ", frame " << i;
        }
    }
}
