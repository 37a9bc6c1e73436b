// The tower of a level run: the live window, heights, colours, refills and the spin.
#include <gtest/gtest.h>

#include "tower_play_fixture.h"

namespace {

using Zorbel::Platform;

// Runs the tower's controller without a ball: a test starts a made-up level, breaks the head of
// the queue itself and looks at what the controller holds afterwards. The queue runs from the
// topmost platform down, and each break takes one from the front and, while the level has more,
// adds the next lower one at the back. Platforms are copies from a pool and come back to it with a
// delay, so the tests on pooling depend on how many physics steps have passed.
class LevelControllerTest : public towertest::TowerPlayTest {
protected:
    void SetUp() override
    {
        TowerPlayTest::SetUp();
        ringTemplate = MakeRingTemplate(8);
        MakeTower();
    }

    std::vector<int> QueueIndices() const
    {
        std::vector<int> out;
        for (const auto& p : controller->platformsQueue) out.push_back(p->platformIndex);
        return out;
    }

    // Breaks the head of the queue as the ball does.
    void BreakNext() { controller->DestructPlatform(controller->NextPlatform()); }
};

struct WindowCase {
    int platforms;
    int live;  // after SpawnPlatforms(50)
    int top;
    int bottom;
    // Despite the name, this is the index of the next platform to bring in, one below the queue's
    // last; -1 means that none is waiting.
    int lastSpawned;
};

class LevelWindowTest : public LevelControllerTest, public testing::WithParamInterface<WindowCase> {};

TEST_P(LevelWindowTest, SpawnsTheTopPlatformsOfTheLevelTopmostFirst)
{
    const WindowCase c = GetParam();
    StartLevel(MakeLevel(c.platforms));

    ASSERT_EQ(controller->PlatformsQueueCount(), c.live);
    EXPECT_EQ(controller->platformsQueue.front()->platformIndex, c.top);
    EXPECT_EQ(controller->platformsQueue.back()->platformIndex, c.bottom);
    EXPECT_EQ(controller->lastSpawnedPlatformIndex, c.lastSpawned);
    const std::vector<int> indices = QueueIndices();
    // Neighbours in the queue must differ by exactly one, so the window has no gap and no platform
    // twice.
    for (size_t i = 1; i < indices.size(); ++i) EXPECT_EQ(indices[i], indices[i - 1] - 1);
}

// Asking for 50 puts up at most 49. A level of 40 fits whole, a level of 50 leaves platform 0
// waiting, and a level of 100 shows 99 down to 51 with 50 next.
INSTANTIATE_TEST_SUITE_P(PoolCases, LevelWindowTest,
    testing::Values(WindowCase{40, 40, 39, 0, -1}, WindowCase{50, 49, 49, 1, 0}, WindowCase{100, 49, 99, 51, 50}));

TEST_F(LevelControllerTest, ALevelOf40PlatformsAddsNothingOnDestruction)
{
    StartLevel(MakeLevel(40));
    BreakNext();
    EXPECT_EQ(controller->PlatformsQueueCount(), 39);
    EXPECT_EQ(controller->platformsQueue.back()->platformIndex, 0);
}

TEST_F(LevelControllerTest, ALevelOf50PlatformsBringsInPlatform0WithTheFirstDestruction)
{
    StartLevel(MakeLevel(50));
    BreakNext();
    EXPECT_EQ(controller->PlatformsQueueCount(), 49);
    EXPECT_EQ(controller->platformsQueue.back()->platformIndex, 0);
    EXPECT_EQ(controller->lastSpawnedPlatformIndex, -1);
}

TEST_F(LevelControllerTest, ALevelOf100PlatformsRefillsFromBelowUntilPlatform0ThenShrinksToNothing)
{
    StartLevel(MakeLevel(100));
    BreakNext();
    EXPECT_EQ(controller->platformsQueue.back()->platformIndex, 50);
    BreakNext();
    EXPECT_EQ(controller->platformsQueue.back()->platformIndex, 49);
    EXPECT_EQ(controller->PlatformsQueueCount(), 49);

    int breaks = 2;
    // The first two breaks brought in 50 and 49, and 49 more bring in 48 down to 0, which makes
    // 51. Until then every break is matched by a new platform, so the count holds at 49;
    // afterwards the queue only shrinks.
    while (controller->lastSpawnedPlatformIndex >= 0) {
        BreakNext();
        ++breaks;
        ASSERT_EQ(controller->PlatformsQueueCount(), 49);
    }
    EXPECT_EQ(breaks, 51);
    EXPECT_EQ(controller->platformsQueue.back()->platformIndex, 0);
    while (controller->NextPlatform()) BreakNext();
    EXPECT_EQ(controller->PlatformsQueueCount(), 0);
    EXPECT_EQ(controller->NextPlatform(), nullptr);
}

TEST_F(LevelControllerTest, PlatformsStandHalfAUnitApartAndTheColumnStretchesToTheLevel)
{
    StartLevel(MakeLevel(40));
    // The top index is 39, one below the count, so its height is 39 * 0.5 = 19.5.
    EXPECT_FLOAT_EQ(controller->NextPlatform()->transform()->Position().y, 19.5f);
    EXPECT_EQ(controller->NextPlatform()->gameObject()->name(), "39");
    // Platforms hang under the container, which is what the spin turns, so they turn with it.
    EXPECT_EQ(controller->NextPlatform()->gameObject()->parent(), container);
    EXPECT_EQ(pillar->transform()->LocalScale(), engine::Vector3(1, 40, 1));
    EXPECT_EQ(pillar->transform()->LocalPosition(), engine::Vector3(0, 39, 0));
}

TEST_F(LevelControllerTest, ColoursBlendFromTheEndColourAtTheBottomTowardsTheStartColourAtTheTop)
{
    StartLevel(MakeLevel(40));
    const Platform* top = controller->platformsQueue.front().Get();
    const Platform* bottom = controller->platformsQueue.back().Get();
    // The colour is read from each renderer's property block because the material itself is
    // shared, so tinting one platform leaves the others alone.
    const engine::Color topColor = top->platformRenderer[0]->propertyBlock().GetColor("_Color");
    const engine::Color bottomColor = bottom->platformRenderer[0]->propertyBlock().GetColor("_Color");

    // The blend is the index over the count, not over the last index, so the top platform stops
    // just short of the start colour: 39/40 = 0.975 red, 0.025 blue and an alpha of 0.9875. Its
    // pitch is the same fraction.
    const float t = 39.0f / 40.0f;
    EXPECT_FLOAT_EQ(topColor.r, t);
    EXPECT_FLOAT_EQ(topColor.b, 1 - t);
    EXPECT_FLOAT_EQ(topColor.a, 0.5f + 0.5f * t);
    EXPECT_EQ(bottomColor, engine::Color(0, 0, 1, 0.5f));
    EXPECT_FLOAT_EQ(top->pitchValue, t);
    EXPECT_EQ(top->platformRenderer[0]->sharedMaterial(), resources.defaultMaterial);
}

TEST_F(LevelControllerTest, ARecordScaleIsAppliedUnlessItIsZeroAndTheRotationAlways)
{
    Zorbel::Level level = MakeLevel(3);
    // Records are indexed from the bottom and the queue from the top, so record 2 is queue entry
    // 0. A scale of zero counts as not given and leaves the platform at 1 instead of flattening it
    // to nothing.
    level.levelPlatformsData[2].scale = {0, 0, 0};
    level.levelPlatformsData[1].scale = {0.8f, 1, 0.8f};
    level.levelPlatformsData[1].rotate = engine::EulerDegrees(0, 45, 0);
    StartLevel(level);

    EXPECT_EQ(controller->platformsQueue[0]->transform()->LocalScale(), engine::Vector3(1));
    EXPECT_EQ(controller->platformsQueue[1]->transform()->LocalScale(), engine::Vector3(0.8f, 1, 0.8f));
    EXPECT_NEAR(engine::ToEulerDegrees(controller->platformsQueue[1]->transform()->LocalRotation()).y, 45.0f, 1e-3f);
}

TEST_F(LevelControllerTest, ANewLevelClearsTheOldTowerButKeepsTheSpinAngle)
{
    StartLevel(MakeLevel(10));
    Steps(10);
    const engine::Quaternion angle = container->transform()->LocalRotation();

    StartLevel(MakeLevel(5));

    EXPECT_EQ(controller->PlatformsQueueCount(), 5);
    // No frame has run since the second start, so the ten old platforms must have left the
    // container at once.
    EXPECT_EQ(container->ChildCount(), 5);
    EXPECT_EQ(container->transform()->LocalRotation(), angle);
}

TEST_F(LevelControllerTest, ANewLevelReleasesThePreviousPoolsSpareCopies)
{
    StartLevel(MakeLevel(10));
    // Holding the old pool keeps it alive through the level change, so its copies can go only by
    // being released, not because their last owner vanished.
    const std::shared_ptr<Zorbel::PoolSimple> old = controller->platformPool;
    std::vector<engine::Handle<engine::GameObject>> spares;
    for (const auto& obj : old->pooledObjects)
        if (obj->parent() != container) spares.push_back(obj);
    // The pool made 50 copies and the level uses 10, so 40 are left outside the container.
    ASSERT_EQ(spares.size(), 40u);

    StartLevel(MakeLevel(10));
    // The handles turn empty only once the objects are really destroyed, which a frame is given to
    // do.
    Frames(1);
    for (const auto& spare : spares) EXPECT_FALSE(spare);
}

TEST_F(LevelControllerTest, TheTowerTurnsAtTheTuningSpeedEveryPhysicsStep)
{
    StartLevel(MakeLevel(5));
    // The speed is changed after the level has started, so the controller has to read it as it
    // turns and not keep a copy from the start.
    resources.speed = 60.0f;
    Steps(25);  // 0.5 s: 30 degrees
    EXPECT_NEAR(engine::ToEulerDegrees(container->transform()->LocalRotation()).y, 30.0f, 1e-3f);
}

TEST_F(LevelControllerTest, BrokenPlatformsReturnToThePoolAfterOneSecond)
{
    StartLevel(MakeLevel(100));
    const size_t made = controller->platformPool->pooledObjects.size();
    for (int i = 0; i < 5; ++i) BreakNext();
    // Five breaks in a row: the pool had one spare copy and grew by four.
    EXPECT_EQ(controller->platformPool->pooledObjects.size(), made + 4);

    // 51 steps of 0.02 s are 1.02 s, just over the delay. The five broken copies are back in the
    // pool by then and cover the next five breaks without any new ones.
    Steps(51);
    for (int i = 0; i < 5; ++i) BreakNext();
    EXPECT_EQ(controller->platformPool->pooledObjects.size(), made + 4);
}

TEST_F(LevelControllerTest, BreakingPlaysTheSoundWithThePlatformsPitchValue)
{
    StartLevel(MakeLevel(40));
    BreakNext();
    ASSERT_EQ(resources.pitches.size(), 1u);
    EXPECT_FLOAT_EQ(resources.pitches[0], 39.0f / 40.0f);
}

}  // namespace
