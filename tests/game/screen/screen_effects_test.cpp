// The camera follower, the gradient background, the level transition and the
// field-of-view widening, each on a small scene of its own.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "game/screen/camera_ajust.h"
#include "game/screen/camera_follow.h"
#include "game/screen/gradient_background.h"
#include "game/screen/transition.h"
#include "support/app_fixture.h"

namespace balltest {
namespace {

// Builds each component on bare game objects and steps the engine by hand, so that heights, pixels
// and alpha can be held against worked numbers. The follower tests place a camera and a target,
// run physics steps and read the camera's height. The gradient tests wire a component to a raw
// image and read the texture it hands over. The fade tests have a fixture of their own and reach
// the component through its shared Instance, while the field-of-view factor is a static function
// that needs no scene.
class ScreenEffects : public testsupport::AppTest {
protected:
    void TearDown() override
    {
        // The fixed step is global engine state that one test changes, so it goes back to 0.02
        // before the next test can inherit it.
        engine::Time::SetFixedDeltaTime(0.02f);
        AppTest::TearDown();
    }

    // A camera at `cameraY` following a target at height 0 (goal: offsetY 2 above it).
    Zorbel::CameraFollow* MakeFollower(float cameraY)
    {
        target = engine::GameObject::Create("Ball");
        engine::GameObject* camera = engine::GameObject::Create("Camera");
        // The camera's x and z differ from the target's, so a follower that moved anything but the
        // height would show up.
        camera->transform()->SetPosition({1, cameraY, -8});
        auto* follow = camera->AddComponent<Zorbel::CameraFollow>();
        follow->target = target;
        return follow;
    }
    static float Height(const Zorbel::CameraFollow* follow) { return follow->transform()->Position().y; }

    engine::GameObject* target = nullptr;
};

TEST_F(ScreenEffects, EachPhysicsStepClosesTheStepTimesSpeedShareOfTheRemainingHeight)
{
    // The share is the step times a speed of 5, capped at 1: 0.02 gives 0.1, so from 22 towards
    // the goal of 2 the camera drops to 20. A step of 0.3 would give 1.5 and overshoot to -8
    // without the cap; with it the camera lands on 2.
    const struct {
        float step;
        float share;
    } cases[] = {{0.02f, 0.1f}, {0.05f, 0.25f}, {0.2f, 1.0f}, {0.3f, 1.0f}};
    for (const auto& c : cases) {
        // Each case needs a fresh engine, or the followers of earlier cases would still be in the
        // scene. The reset comes first, before the step is set and the objects are made.
        ResetEngine();
        engine::Time::SetFixedDeltaTime(c.step);
        Zorbel::CameraFollow* follow = MakeFollower(22);
        Frames(1, c.step);  // one physics step
        EXPECT_NEAR(Height(follow), 22 - (22 - 2) * c.share, 1e-4f) << "step " << c.step;
        EXPECT_FLOAT_EQ(follow->transform()->Position().x, 1);
        EXPECT_FLOAT_EQ(follow->transform()->Position().z, -8);
    }
}

TEST_F(ScreenEffects, InitPutsTheCameraStraightAtTheTargetHeightPlusTheOffset)
{
    Zorbel::CameraFollow* follow = MakeFollower(30);
    Frames(1);
    target->transform()->SetPosition({0, 12, 0});
    // Init jumps in one go, without the easing of a physics step: 12 plus the offset of 2 gives
    // 14.
    follow->Init();
    EXPECT_FLOAT_EQ(Height(follow), 14);
    EXPECT_FLOAT_EQ(follow->transform()->Position().x, 1);
}

TEST_F(ScreenEffects, ACameraAtOrBelowItsLowestHeightStaysPutWhateverTheTargetDoes)
{
    for (float start : {5.0f, 4.0f}) {
        ResetEngine();
        Zorbel::CameraFollow* follow = MakeFollower(start);
        target->transform()->SetPosition({0, 20, 0});
        Frames(30, 0.02f);
        EXPECT_FLOAT_EQ(Height(follow), start);
    }
}

TEST_F(ScreenEffects, AFollowingCameraStopsOnceItReachesItsLowestHeight)
{
    Zorbel::CameraFollow* follow = MakeFollower(8);
    // The goal becomes -8, 16 below the start. A step of 0.02 closes a tenth of the gap, so no
    // step is longer than 1.6, which is why the camera must stop less than 2 units under the
    // limit.
    target->transform()->SetPosition({0, -10, 0});
    Frames(200, 0.02f);
    const float stopped = Height(follow);
    EXPECT_LE(stopped, follow->minYPosition);
    EXPECT_GT(stopped, follow->minYPosition - 2);  // the last step went below, then it stopped
    // Stopping is one-way: a target far above does not lift the camera again.
    target->transform()->SetPosition({0, 40, 0});
    Frames(20, 0.02f);
    EXPECT_FLOAT_EQ(Height(follow), stopped);
}

TEST_F(ScreenEffects, TheGradientRunsFromTheFirstColourAtTheBottomRowToTheSecondAtTheTopInEighths)
{
    engine::GameObject* go = engine::GameObject::Create("Background");
    // The object stays inactive while it is wired, so that the component wakes only at
    // SetActive(true), when backgroundImage is already set.
    go->SetActive(false);
    auto* image = go->AddComponent<engine::RawImage>();
    image->SetColor(engine::Color(0.2f, 0.3f, 0.4f, 0.5f));
    auto* background = go->AddComponent<Zorbel::GradientBackground>();
    background->backgroundImage = image;
    go->SetActive(true);
    // Waking resets the image's tint to white; any other tint would be multiplied into the
    // gradient's colours.
    EXPECT_EQ(image->color(), engine::Color::White());

    background->SetColor(engine::Color(0, 0, 0, 1), engine::Color(1, 1, 1, 1));
    const auto& texture = image->texture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture, background->texture());
    ASSERT_EQ(texture->width(), 1);
    // Nine rows make eight equal steps of 0.125, so row 0 is exactly the first colour and row 8
    // exactly the second.
    ASSERT_EQ(texture->height(), 9);
    for (int k = 0; k < 9; ++k) {
        const engine::Color pixel = texture->GetPixel(0, k);
        const float expected = static_cast<float>(k) * 0.125f;
        EXPECT_FLOAT_EQ(pixel.r, expected) << "row " << k;
        EXPECT_FLOAT_EQ(pixel.g, expected) << "row " << k;
        EXPECT_FLOAT_EQ(pixel.b, expected) << "row " << k;
        EXPECT_FLOAT_EQ(pixel.a, 1) << "row " << k;
    }
}

// Tolerates rounding, for colours that come out of the blend arithmetic and may miss the given
// value by a last bit.
void ExpectColorNear(const engine::Color& a, const engine::Color& b)
{
    EXPECT_NEAR(a.r, b.r, 1e-6f);
    EXPECT_NEAR(a.g, b.g, 1e-6f);
    EXPECT_NEAR(a.b, b.b, 1e-6f);
    EXPECT_NEAR(a.a, b.a, 1e-6f);
}

TEST_F(ScreenEffects, TheGradientBlendsAlphaTooAndEndsOnBothColours)
{
    engine::GameObject* go = engine::GameObject::Create("Background");
    go->SetActive(false);
    auto* image = go->AddComponent<engine::RawImage>();
    auto* background = go->AddComponent<Zorbel::GradientBackground>();
    background->backgroundImage = image;
    background->startColor = engine::Color(0.9f, 0.1f, 0.3f, 0);
    background->endColor = engine::Color(0.1f, 0.7f, 0.35f, 1);
    // With this flag the gradient is built on waking from startColor and endColor, with no
    // SetColor call, so all three must be set before the object is activated.
    background->initOnAwake = true;
    go->SetActive(true);
    const auto& texture = image->texture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->GetPixel(0, 0), background->startColor);
    ExpectColorNear(texture->GetPixel(0, 8), background->endColor);
    EXPECT_FLOAT_EQ(texture->GetPixel(0, 4).a, 0.5f);
    // Row 2 is a quarter of the way up: red goes from 0.9 towards 0.1, so it is 0.9 - 0.8 * 0.25 =
    // 0.7.
    EXPECT_NEAR(texture->GetPixel(0, 2).r, 0.9f - 0.8f * 0.25f, 1e-6f);
}

// Puts the image and the transition on one object and runs a frame before each test, so the
// component has started and hidden its image by the time Show is called.
class LevelTransition : public testsupport::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        engine::GameObject* go = engine::GameObject::Create("Transition");
        image = go->AddComponent<engine::Image>();
        go->AddComponent<Zorbel::Transition>();
        Frames(1);
    }
    // Converts seconds to the nearest whole number of frames at 60 a second: 0.27 s is 16.2, so 16
    // frames.
    void Play(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    engine::Image* image = nullptr;
};

TEST_F(LevelTransition, AFadeCoversTheScreenForHalfASecondThenUncoversItForHalfASecond)
{
    EXPECT_FALSE(image->enabled());
    Zorbel::Transition::Instance->Show();
    EXPECT_TRUE(image->enabled());
    EXPECT_TRUE(image->raycastTarget());
    EXPECT_FLOAT_EQ(image->color().a, 0);
    Play(0.25f);
    EXPECT_GT(image->color().a, 0.3f);
    EXPECT_LT(image->color().a, 0.95f);
    // 15 and 16 frames add up to 31, about 0.52 s: just past the turning point, so the image is
    // still almost opaque but no longer catches touches.
    Play(0.27f);
    EXPECT_FALSE(image->raycastTarget());  // touches pass once the level has started
    EXPECT_GT(image->color().a, 0.9f);
    Play(0.5f);
    EXPECT_FALSE(image->enabled());
    EXPECT_FALSE(Zorbel::Transition::Instance->IsFading());
}

TEST_F(LevelTransition, ASecondShowDuringAFadeCutsItShortAndStartsAgainFromTransparent)
{
    Zorbel::Transition::Instance->Show();
    Play(0.3f);
    Zorbel::Transition::Instance->Show();
    EXPECT_FLOAT_EQ(image->color().a, 0);
    EXPECT_TRUE(image->enabled());
    EXPECT_TRUE(image->raycastTarget());
    // The first fade is gone: nothing of it hides the image when it would have ended.
    Play(0.45f);
    EXPECT_TRUE(image->enabled());
    EXPECT_GT(image->color().a, 0.8f);
    EXPECT_TRUE(image->raycastTarget());
    // This is 0.85 s into the second fade but 1.15 s after the first Show, later than the first
    // fade would have hidden the image.
    Play(0.4f);
    EXPECT_TRUE(image->enabled());
    EXPECT_LT(image->color().a, 0.3f);
    Play(0.2f);
    EXPECT_FALSE(image->enabled());
}

TEST(CameraAjust, WidensTheFieldOfViewByTheWholeMultiplesOfSevenTwentyInTheScaledHeight)
{
    // The height is scaled to a width of 1280, rounded, then divided by 720 in whole numbers: 720
    // x 1280 gives 1280 * 1280 / 720 = 2275.6, so 2276, and 2276 div 720 is 3. Screens with a
    // height-to-width ratio up to 0.5625 get 1, and so does a zero width or height, which has no
    // usable ratio.
    const struct {
        int width, height, factor;
    } cases[] = {
        {1280, 720, 1},  // ratio 0.5625, not greater
        {1024, 768, 1},  // 960 div 720
        {720, 1280, 3},  // 2276 div 720
        {1080, 1920, 3},
        {2560, 2879, 2},  // 1439.5 rounds to 1440 before the division
        {600, 1800, 5},  // 3840 div 720
        {0, 1280, 1},
        {720, 0, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Zorbel::CameraAjust::FieldOfViewFactor(c.width, c.height), c.factor) << c.width << " x " << c.height;
}

}  // namespace
}  // namespace balltest
