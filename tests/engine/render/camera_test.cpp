/*
 * Checks the camera's mapping between world and screen, the choice of the main camera and the
 * layer mask. The fixture fixes the target at 720 by 1280, so the screen centre is (360, 640), and
 * the tests place the camera where the expected pixel follows from simple geometry. Screen x and y
 * are in pixels with y growing upwards, and z is the distance in front of the camera.
 */
#include <gtest/gtest.h>

#include "engine/core/layers.h"
#include "engine/render/camera.h"
#include "support/engine_fixture.h"

namespace {

using engine::Vector3;

class Cameras : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        engine::Camera::SetTargetSize(720, 1280);
        object = engine::GameObject::Create("Main Camera");
        // Camera::main looks for this tag, so the fixture's camera is the main one in every test.
        object->SetTag("MainCamera");
        camera = object->AddComponent<engine::Camera>();
    }
    engine::GameObject* object = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(Cameras, APointStraightAheadLandsInTheScreenCentreAtItsDistance)
{
    // An unturned camera looks along +z, so from z = -8 the point at z = 0 is 8 ahead.
    object->transform()->SetPosition({0, 10, -8});
    const Vector3 s = camera->WorldToScreenPoint({0, 10, 0});
    EXPECT_NEAR(s.x, 360, 1e-3f);
    EXPECT_NEAR(s.y, 640, 1e-3f);
    EXPECT_NEAR(s.z, 8, 1e-4f);
}

TEST_F(Cameras, PlusXIsRightAndPlusYIsUpOnScreen)
{
    object->transform()->SetPosition({0, 0, -10});
    const Vector3 right = camera->WorldToScreenPoint({1, 0, 0});
    const Vector3 up = camera->WorldToScreenPoint({0, 1, 0});
    EXPECT_GT(right.x, 360);
    EXPECT_NEAR(right.y, 640, 1e-3f);
    EXPECT_GT(up.y, 640);
}

TEST_F(Cameras, PerspectiveTopEdgeIsHalfTheFieldOfViewAbove)
{
    camera->SetFieldOfView(60);
    object->transform()->SetPosition({0, 0, -10});
    // The field of view is vertical: half of 60 degrees at a distance of 10 reaches 10 * tan(30) =
    // 5.77 up, which is the top row, 1280.
    const float top = 10 * std::tan(glm::radians(30.0f));
    EXPECT_NEAR(camera->WorldToScreenPoint({0, top, 0}).y, 1280, 1e-2f);
}

TEST_F(Cameras, OrthographicSizeIsHalfTheVisibleHeightWhateverTheDistance)
{
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(4);
    object->transform()->SetPosition({0, 0, -10});
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 4, 0}).y, 1280, 1e-2f);
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 4, 50}).y, 1280, 1e-2f);
    // The visible width follows from the aspect ratio: 4 * 720 / 1280 = 2.25 to each side, so x =
    // 2.25 lands on the right edge.
    EXPECT_NEAR(camera->WorldToScreenPoint({4 * 720.0f / 1280.0f, 0, 0}).x, 720, 1e-2f);
}

TEST_F(Cameras, ATurnedCameraSeesWhatItFaces)
{
    // Turned 90 degrees about y the camera looks along +x.
    object->transform()->SetRotation(engine::EulerDegrees(0, 90, 0));
    const Vector3 s = camera->WorldToScreenPoint({5, 0, 0});
    EXPECT_NEAR(s.x, 360, 1e-3f);
    EXPECT_NEAR(s.z, 5, 1e-4f);
}

TEST_F(Cameras, ScreenToWorldUndoesWorldToScreen)
{
    object->transform()->SetPosition({1, 12, -9});
    object->transform()->SetRotation(engine::EulerDegrees(20, 10, 0));
    const Vector3 world(0.5f, 9, 1);
    // The way back works because the screen point carries its distance in z; x and y alone would
    // describe a whole line of world points.
    const Vector3 back = camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world));
    EXPECT_NEAR(glm::length(back - world), 0, 1e-3f);
}

TEST_F(Cameras, TheMainCameraIsTheEnabledOneTaggedMainCamera)
{
    auto* other = engine::GameObject::Create("Preview")->AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::main(), camera);
    object->SetActive(false);
    // The untagged camera is still enabled but does not step in as main; All lists it alone,
    // without the camera of the inactive object.
    EXPECT_EQ(engine::Camera::main(), nullptr);
    EXPECT_EQ(engine::Camera::All().size(), 1u);
    EXPECT_EQ(engine::Camera::All()[0], other);
}

TEST_F(Cameras, TheCullingMaskSelectsLayers)
{
    camera->SetCullingMask(1u << engine::Layers::Actors);
    EXPECT_TRUE(camera->SeesLayer(engine::Layers::Actors));
    EXPECT_FALSE(camera->SeesLayer(engine::Layers::Default));
    // A 32-bit mask has no bit 40, and shifting a 32-bit value that far is undefined in C++, so a
    // layer out of range has to be answered with false.
    EXPECT_FALSE(camera->SeesLayer(40));
}

}  // namespace
