/*
 * Checks the scale factor between screen pixels and canvas units as the screen size, reference
 * resolution and match rule change. Settings are applied through the scaler and the screen, and
 * the result is read back from the canvas, with no frame stepped in between. The last test
 * switches the scaler off.
 */
#include "engine/core/log.h"
#include "ui_fixture.h"

using engine::ScreenMatchMode;
using engine::Vector2;

namespace {

class CanvasScaling : public uitest::UITest {};

struct ScaleCase {
    Vector2 reference;
    Vector2 screen;
    ScreenMatchMode mode;
    float match;
    float factor;
};

TEST_F(CanvasScaling, FactorFollowsTheScreenAndTheMatchRule)
{
    const ScaleCase cases[] = {
        {{720, 1280}, {720, 1280}, ScreenMatchMode::MatchWidthOrHeight, 0, 1.0f},
        {{720, 1280}, {1080, 1920}, ScreenMatchMode::MatchWidthOrHeight, 0, 1.5f},
        {{720, 1280}, {1080, 2340}, ScreenMatchMode::MatchWidthOrHeight, 0, 1.5f},
        {{720, 1280}, {1080, 2340}, ScreenMatchMode::MatchWidthOrHeight, 1, 2340.0f / 1280.0f},
        {{720, 1280}, {720, 1600}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.118034f},  // sqrt(1 x 1.25)
        {{720, 1280}, {1080, 2340}, ScreenMatchMode::Expand, 0, 1.5f},
        {{720, 1280}, {1080, 2340}, ScreenMatchMode::Shrink, 0, 2340.0f / 1280.0f},
        {{1600, 720}, {2400, 1080}, ScreenMatchMode::MatchWidthOrHeight, 0, 1.5f},
    };
    for (const ScaleCase& c : cases) {
        scaler->SetReferenceResolution(c.reference);
        scaler->SetScreenMatchMode(c.mode);
        scaler->SetMatchWidthOrHeight(c.match);
        engine::Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        EXPECT_NEAR(canvas->scaleFactor(), c.factor, 1e-5f) << c.screen.x << "x" << c.screen.y;
    }
}

// The factor is 1080 / 720 = 1.5, so the canvas is 2340 / 1.5 = 1560 high and canvas x 360 lands
// on pixel 540.
TEST_F(CanvasScaling, TallPhoneMatchedOnWidthGetsATallerCanvas)
{
    engine::Screen::SetSize(1080, 2340);
    EXPECT_NEAR(canvas->size().x, 720, 1e-3f);
    EXPECT_NEAR(canvas->size().y, 1560, 1e-3f);
    EXPECT_NEAR(engine::CanvasToScreen({360, 780}).x, 540, 1e-3f);
    EXPECT_NEAR(engine::ScreenToCanvas({1080, 2340}).y, 1560, 1e-3f);
}

// A bad reference or screen size leaves the old value in place, whereas a match of 3 is clamped to
// 1.
TEST_F(CanvasScaling, BadSizesAreRefusedAndLogged)
{
    engine::LogCapture log;
    scaler->SetReferenceResolution({0, 1280});
    engine::Screen::SetSize(-1, 100);
    scaler->SetMatchWidthOrHeight(3);
    EXPECT_EQ(scaler->referenceResolution(), Vector2(720, 1280));
    EXPECT_EQ(engine::Screen::width(), 720);
    EXPECT_EQ(scaler->matchWidthOrHeight(), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
    EXPECT_EQ(scaler->ComputeScaleFactor({0, 0}), 1);
}

TEST_F(CanvasScaling, WithoutAScalerTheCanvasUsesItsConstantFactor)
{
    scaler->SetEnabled(false);
    canvas->SetScaleFactor(2);
    EXPECT_EQ(canvas->scaleFactor(), 2);
    EXPECT_NEAR(canvas->size().x, 360, 1e-4f);
}

}  // namespace
