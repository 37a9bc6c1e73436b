/*
 * Checks the easing curves, which turn a tween's progress from 0 to 1 into how far its value has
 * moved. A table compares sample points with known values, the back curve's dip is checked around
 * its lowest point, and every curve's ends are checked exactly.
 */
#include <gtest/gtest.h>
#include <vector>

#include "engine/tween/ease.h"

using engine::Ease;
using engine::EaseEvaluate;

namespace {

struct Point {
    Ease ease;
    float t;
    float expected;
};

TEST(TweenEase, CurvesGiveTheirTextbookValues)
{
    // OutQuad, for example, is 1 - (1 - t)^2, so 0.25 gives 1 - 0.5625 = 0.4375.
    const std::vector<Point> table = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::OutQuad, 0.75f, 0.9375f},
        {Ease::InQuad, 0.5f, 0.25f},
        // t^2 * ((s + 1) t - s) with s = 1.70158
        {Ease::InBack, 0.25f, -0.0641366f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::InBack, 0.75f, 0.1825903f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InExpo, 0.5f, 0.03125f},
    };
    for (const Point& p : table) {
        EXPECT_NEAR(EaseEvaluate(p.ease, p.t), p.expected, 1e-5f)
            << "ease " << static_cast<int>(p.ease) << " at " << p.t;
    }
}

TEST(TweenEase, BackInDipsAboutTenPercentBelowTheStartBeforeRising)
{
    // Lowest point of t^2 ((s+1) t - s) at t = 2s / (3 (s + 1)).
    const float lowest = 2 * engine::kBackOvershoot / (3 * (engine::kBackOvershoot + 1));
    // With s = 1.70158 the lowest point is at t of about 0.42.
    EXPECT_NEAR(EaseEvaluate(Ease::InBack, lowest), -0.1000f, 1e-4f);
    EXPECT_GT(EaseEvaluate(Ease::InBack, lowest - 0.05f), EaseEvaluate(Ease::InBack, lowest));
    EXPECT_GT(EaseEvaluate(Ease::InBack, lowest + 0.05f), EaseEvaluate(Ease::InBack, lowest));
}

TEST(TweenEase, EveryCurveStartsAtExactlyZeroAndEndsAtExactlyOne)
{
    // Walks the enum by number, so a curve listed after InOutBounce would go unchecked.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const Ease ease = static_cast<Ease>(e);
        // Compared without tolerance, because a tween must land on its end value; times outside 0
        // to 1 are held to the ends.
        EXPECT_EQ(EaseEvaluate(ease, 0.0f), 0.0f) << e;
        EXPECT_EQ(EaseEvaluate(ease, 1.0f), 1.0f) << e;
        EXPECT_EQ(EaseEvaluate(ease, -0.5f), 0.0f) << e;
        EXPECT_EQ(EaseEvaluate(ease, 1.5f), 1.0f) << e;
    }
}

TEST(TweenEase, TheDefaultIsOutQuad) { EXPECT_EQ(engine::kDefaultEase, Ease::OutQuad); }

}  // namespace
