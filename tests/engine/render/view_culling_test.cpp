#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/view_culling.h"
#include "support/engine_fixture.h"

namespace {

using engine::Vector3;

// A camera at the origin looking along +z, as the game's camera does, with a
// box placed by its own model matrix; whether it is dropped must match whether
// any of it can be seen.
class ViewCulling : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        engine::Camera::SetTargetSize(720, 1280);
        object = engine::GameObject::Create("Main Camera");
        camera = object->AddComponent<engine::Camera>();
    }
    bool Dropped(const glm::mat4& model, Vector3 centre, Vector3 halfSize) const
    {
        const glm::mat4 clip = camera->ProjectionMatrix() * camera->ViewMatrix() * model;
        return engine::BoxOutsideView(clip, centre, halfSize);
    }
    // Half the visible width at distance `z`, from the camera's own projection.
    float HalfWidthAt(float z) const
    {
        const glm::mat4 p = camera->ProjectionMatrix();
        return z / std::abs(p[0][0]);
    }
    engine::GameObject* object = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(ViewCulling, KeepsWhatCanBeSeenAndDropsOnlyWhatIsWhollyOutside)
{
    const float z = 10;
    const float edge = HalfWidthAt(z);
    const float far = camera->farClipPlane();
    const float near = camera->nearClipPlane();
    struct Case {
        const char* what;
        Vector3 centre;
        Vector3 halfSize;
        bool dropped;
    };
    const Case cases[] = {
        {"straight ahead", {0, 0, z}, {1, 1, 1}, false},
        {"behind the camera", {0, 0, -z}, {1, 1, 1}, true},
        // Thin in depth, so that the edge of the view is where it is at distance z.
        {"reaching just into the left edge", {-edge - 0.95f, 0, z}, {1, 1, 0.001f}, false},
        {"just past the left edge", {-edge - 1.05f, 0, z}, {1, 1, 0.001f}, true},
        {"just past the right edge", {edge + 1.05f, 0, z}, {1, 1, 0.001f}, true},
        {"far below the screen", {0, -3 * edge * 1280 / 720, z}, {1, 1, 1}, true},
        {"across the near plane", {0, 0, near}, {0.5f, 0.5f, 0.5f}, false},
        {"beyond the far plane", {0, 0, far + 2}, {1, 1, 1}, true},
        {"around the camera", {0, 0, 0}, {50, 50, 50}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Dropped(glm::mat4(1.0f), c.centre, c.halfSize), c.dropped) << c.what;
}

TEST_F(ViewCulling, FollowsTheModelsPlacementTurnAndScale)
{
    const float z = 10;
    const float edge = HalfWidthAt(z);
    // A long thin upright box just outside the left edge...
    const Vector3 centre{0, 0, 0};
    const Vector3 halfSize{0.1f, 4, 0.001f};
    const glm::mat4 placed = glm::translate(glm::mat4(1.0f), {-edge - 1, 0, z});
    EXPECT_TRUE(Dropped(placed, centre, halfSize));
    // ...reaches into view when laid on its side, or when stretched sideways.
    EXPECT_FALSE(Dropped(glm::rotate(placed, glm::radians(90.0f), {0, 0, 1}), centre, halfSize));
    EXPECT_FALSE(Dropped(glm::scale(placed, {12, 1, 1}), centre, halfSize));
    // A box whose own centre is off its origin is tested where it really is.
    EXPECT_FALSE(Dropped(placed, {5, 0, 0}, {1, 1, 1}));
    EXPECT_TRUE(Dropped(placed, {-5, 0, 0}, {1, 1, 1}));
}

}  // namespace
