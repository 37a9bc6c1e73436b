// One ring: marks, colours, reuse, the obstacle pulse and the break.
#include <gtest/gtest.h>

#include "engine/core/deferred_poses.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "tower_play_fixture.h"

namespace {

using Zorbel::ByteArray;
using Zorbel::Platform;
using Zorbel::PoolSimpleComponent;

// Each test works on one live platform with eight parts, copied from a template by a pool. A step
// lasts 0.02 s, so 50 steps make one second.
class PlatformTest : public towertest::TowerPlayTest {
protected:
    void SetUp() override
    {
        TowerPlayTest::SetUp();
        ringTemplate = MakeRingTemplate(8);
        pool = std::make_unique<PoolSimpleComponent<Platform>>("Platform", ringTemplate, 1, true, nullptr);
        platform = pool->pooledComponents[0].Get();
        // The component pool hands out its copies inactive, and taking the component directly does
        // not change that.
        platform->gameObject()->SetActive(true);
    }

    // The index 3 and the pitch 0.3 are fixed here, and the element byte test expects them back.
    void InitWith(const ByteArray& bytes, engine::Color color = {1, 0.5f, 0, 1})
    {
        platform->Init(3, bytes, color, 0.3f, resources.defaultMaterial, resources.obstacleMaterial);
    }

    engine::GameObject* Part(int i) const { return platform->platformParts[static_cast<size_t>(i)].Get(); }
    engine::MeshRenderer* Renderer(int i) const { return platform->platformRenderer[static_cast<size_t>(i)].Get(); }

    std::unique_ptr<PoolSimpleComponent<Platform>> pool;
    Platform* platform = nullptr;
};

TEST_F(PlatformTest, CreationLooksUpEveryPartOnce)
{
    ASSERT_EQ(platform->platformColliders.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        // Parts, colliders, renderers and default poses are parallel lists: index i means the same
        // part in each of them.
        EXPECT_EQ(platform->platformColliders[i]->gameObject(), Part(i));
        EXPECT_EQ(platform->defaultPositions[i], Part(i)->transform()->LocalPosition());
    }
    // The copy's parts, not the template's.
    EXPECT_NE(Part(0)->parent(), ringTemplate);
}

TEST_F(PlatformTest, ElementBytesMarkBreakablePartsAndObstacles)
{
    // Byte 0 makes a breakable part and byte 1 an obstacle, so parts 1 and 3 become obstacles
    // here.
    InitWith({0, 1, 0, 1, 0, 0, 0, 0}, {0.2f, 0.4f, 0.6f, 1});

    EXPECT_EQ(Part(0)->tag(), "Untagged");
    EXPECT_EQ(Renderer(0)->sharedMaterial(), resources.defaultMaterial);
    EXPECT_EQ(Renderer(0)->EffectiveColor(), engine::Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(Part(1)->tag(), "Obstacle");
    EXPECT_EQ(Renderer(1)->sharedMaterial(), resources.obstacleMaterial);
    // A breakable part gets the level colour through a property block over the shared material. An
    // obstacle has no block, so it shows its material's own colour.
    EXPECT_FALSE(Renderer(1)->HasPropertyBlock());
    EXPECT_EQ(platform->platformIndex, 3);
    EXPECT_FLOAT_EQ(platform->pitchValue, 0.3f);
    EXPECT_TRUE(platform->isInitted);
}

TEST_F(PlatformTest, ReInitSwapsObstaclesAndBreakablesAndLeavesOtherBytesAlone)
{
    InitWith({0, 1, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 1});
    // Part 0 turns from breakable to obstacle, part 1 the other way round, and part 2 gets a byte
    // that is neither 0 nor 1.
    InitWith({1, 0, 7, 0, 0, 0, 0, 0}, {0, 1, 0, 1});

    EXPECT_EQ(Part(0)->tag(), "Obstacle");
    // The red block of the first Init has to go, or it would tint the obstacle material.
    EXPECT_FALSE(Renderer(0)->HasPropertyBlock());
    EXPECT_EQ(Part(1)->tag(), "Untagged");
    EXPECT_EQ(Renderer(1)->sharedMaterial(), resources.defaultMaterial);
    EXPECT_EQ(Renderer(1)->EffectiveColor(), engine::Color(0, 1, 0, 1));
    // Byte 7 keeps the previous state: breakable, in the old colour.
    EXPECT_EQ(Part(2)->tag(), "Untagged");
    EXPECT_EQ(Renderer(2)->EffectiveColor(), engine::Color(1, 0, 0, 1));
}

TEST_F(PlatformTest, MoreBytesThanPartsIsLoggedAndTheExtraBytesIgnored)
{
    engine::LogCapture log;
    // Twelve bytes meet eight parts, so bytes 8 to 11 have no part to go to.
    InitWith(ByteArray(12));
    EXPECT_TRUE(log.Contains("12 element bytes for 8 parts"));
    EXPECT_EQ(Part(7)->tag(), "Untagged");
}

TEST_F(PlatformTest, BreakingThrowsPartsToTheirSideAndUpAndSwitchesOffColliders)
{
    InitWith(ByteArray(8));
    platform->DestructObject();
    for (const auto& c : platform->platformColliders) EXPECT_FALSE(c->enabled());

    Steps(50);
    engine::DeferredPoses::SettleAll();  // as the next drawing does

    for (int i = 0; i < 8; ++i) {
        const engine::Vector3 at = Part(i)->transform()->Position();
        const float startX = platform->defaultPositions[static_cast<size_t>(i)].x;
        if (startX > 0) {
            EXPECT_GE(at.x, 8.0f) << i;
            EXPECT_LE(at.x, 11.0f) << i;
        } else {
            EXPECT_GE(at.x, -12.0f) << i;
            EXPECT_LE(at.x, -9.0f) << i;
        }
        EXPECT_NEAR(at.y, 10.0f, 1e-4f) << i;
    }
}

class PlatformFlightTest : public PlatformTest {
protected:
    // Two like platforms break alike and turn alike under their flights for
    // `steps` steps; the first is drawn (settled) after every step, the
    // second only at the end. True when their parts end up exactly alike.
    bool FlightsMatch(int steps)
    {
        // Both copies come from one template, so their parts start from equal poses.
        PoolSimpleComponent<Platform> twins("Twins", ringTemplate, 2, true, nullptr);
        Platform* drawn = twins.pooledComponents[0].Get();
        Platform* unseen = twins.pooledComponents[1].Get();
        for (Platform* p : {drawn, unseen}) {
            p->gameObject()->SetActive(true);
            p->Init(3, ByteArray(8), {1, 0.5f, 0, 1}, 0.3f, nullptr, nullptr);
            // Reseeding before each break gives both platforms the same throws. Without it the
            // second would go on in the stream where the first stopped.
            engine::Random::InitState(11);
            p->DestructObject();
        }
        for (int k = 0; k < steps; ++k) {
            // The ring turns by another 7 degrees each step (0, 7, 14 and so on), so the parts
            // that wait to be settled do so under a parent that keeps moving.
            for (Platform* p : {drawn, unseen})
                p->transform()->SetLocalRotation(engine::EulerDegrees(0, 7.0f * static_cast<float>(k), 0));
            Steps(1);
            drawn->SettlePoses();
        }
        // Here the second platform's whole flight is worked out in one go, while the first has
        // nothing left to catch up on.
        engine::DeferredPoses::SettleAll();
        for (size_t i = 0; i < drawn->platformParts.size(); ++i) {
            const engine::Transform* a = drawn->platformParts[i]->transform();
            const engine::Transform* b = unseen->platformParts[i]->transform();
            // Compared exactly, without a tolerance: settling late has to give the same floats as
            // settling at each step, not merely close ones.
            if (a->LocalPosition() != b->LocalPosition() || a->LocalRotation() != b->LocalRotation()) return false;
        }
        return true;
    }
};

TEST_F(PlatformFlightTest, ABreakDrawnOnlyNowAndThenPutsThePartsExactlyWhereOneDrawnEveryStepDoes)
{
    // The counts run from a single step to 50, the step on which a broken platform is deactivated.
    for (const int steps : {1, 15, 16, 17, 33, 50}) EXPECT_TRUE(FlightsMatch(steps)) << steps;
    EXPECT_EQ(engine::DeferredPoses::Waiting(), 0);
}

TEST_F(PlatformFlightTest, APlatformGoneMidFlightLeavesNothingForTheNextDrawing)
{
    InitWith(ByteArray(8));
    platform->DestructObject();
    Steps(5);
    // Eight parts are in flight but one entry waits, so the count is per platform and not per
    // part.
    EXPECT_EQ(engine::DeferredPoses::Waiting(), 1);
    engine::Destroy(platform->gameObject());
    Steps(1);  // the destroy takes effect at the frame's end
    EXPECT_EQ(engine::DeferredPoses::Waiting(), 0);
    // Has to do nothing here, as the parts it would have posed are gone.
    engine::DeferredPoses::SettleAll();
}

TEST_F(PlatformTest, AFinishedFlightNobodyDrewWaitsForTheNextDrawingAndAReuseDropsIt)
{
    InitWith(ByteArray(8));
    platform->DestructObject();
    Steps(50);
    ASSERT_FALSE(platform->gameObject()->activeSelf());
    EXPECT_EQ(engine::DeferredPoses::Waiting(), 1);

    platform->gameObject()->SetActive(true);
    InitWith(ByteArray(8));
    EXPECT_EQ(engine::DeferredPoses::Waiting(), 0);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Part(i)->transform()->LocalPosition(), platform->defaultPositions[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(Part(i)->transform()->LocalRotation(), platform->defaultRotations[static_cast<size_t>(i)]) << i;
    }
}

TEST_F(PlatformTest, APartExactlyAtThePlatformsXFliesToTheNegativeSide)
{
    InitWith(ByteArray(8));
    Part(0)->transform()->SetLocalPosition({0, 0, 1});
    platform->DestructObject();
    Steps(50);
    engine::DeferredPoses::SettleAll();
    EXPECT_LE(Part(0)->transform()->Position().x, -9.0f);
}

TEST_F(PlatformTest, TheBreakDeactivatesThePlatformAfterOneSecondNotWhenTheTurnsEnd)
{
    InitWith(ByteArray(8));
    platform->DestructObject();

    Steps(20);  // the turns (0.4 s) are over
    EXPECT_TRUE(platform->gameObject()->activeSelf());
    // That makes 49 steps, or 0.98 s, just short of the second. The next step reaches it.
    Steps(29);
    EXPECT_TRUE(platform->gameObject()->activeSelf());
    Steps(1);
    EXPECT_FALSE(platform->gameObject()->activeSelf());
}

TEST_F(PlatformTest, AReusedPlatformRestoresItsPartsCollidersAndTags)
{
    InitWith({1, 1, 0, 0, 0, 0, 0, 0});
    // Taken before the break, so the restored pose is compared with the real one as well as with
    // the platform's own record of it.
    const engine::Vector3 authored = Part(0)->transform()->LocalPosition();
    const engine::Quaternion turned = Part(0)->transform()->LocalRotation();
    platform->DestructObject();
    Steps(50);
    ASSERT_FALSE(platform->gameObject()->activeSelf());

    // A pooled platform comes back inactive and its taker activates it. Init then undoes the
    // break: poses, colliders and tags.
    platform->gameObject()->SetActive(true);
    InitWith({0, 0, 1, 0, 0, 0, 0, 0});

    // The loop covers all eight parts, since the break moved obstacles and breakable parts alike.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Part(i)->transform()->LocalPosition(), platform->defaultPositions[static_cast<size_t>(i)]);
        EXPECT_EQ(Part(i)->transform()->LocalRotation(), platform->defaultRotations[static_cast<size_t>(i)]);
        EXPECT_TRUE(platform->platformColliders[static_cast<size_t>(i)]->enabled());
    }
    EXPECT_EQ(Part(0)->transform()->LocalPosition(), authored);
    EXPECT_EQ(Part(0)->transform()->LocalRotation(), turned);
    EXPECT_EQ(Part(0)->tag(), "Untagged");
    EXPECT_EQ(Part(2)->tag(), "Obstacle");

    // The physics world finds the restored obstacle again.
    std::vector<engine::Collider*> hits;
    engine::Physics::OverlapSphere(Part(2)->transform()->Position(), 0.1f, hits);
    // One hit means that the collider is on again and that physics sees it at the restored place,
    // not where the break threw it.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_TRUE(hits[0]->CompareTag("Obstacle"));
}

TEST_F(PlatformTest, ThePulseDipsWidensAndSettlesBackOnTheStartScale)
{
    InitWith(ByteArray(8));
    platform->ScalePlatform();

    Steps(1);
    EXPECT_LT(platform->transform()->LocalScale().x, 1.0f);  // back-in dips first
    Steps(7);  // 0.16 s: past the widest point
    // Steps so far: 1 + 7 + 8 = 16, or 0.32 s, after which the pulse is over and the scale is back
    // at its start.
    Steps(8);
    EXPECT_NEAR(platform->transform()->LocalScale().x, 1.0f, 1e-5f);
    EXPECT_NEAR(platform->transform()->LocalScale().y, 1.0f, 1e-5f);
}

TEST_F(PlatformTest, ThePulseReachesOnePointFourTimesTheWidthAtItsPeak)
{
    InitWith(ByteArray(8));
    // Starting from 0.5 shows that the pulse multiplies the current scale: the peak is 0.5 * 1.4 =
    // 0.7, not 1.4.
    platform->transform()->SetLocalScale(engine::Vector3(0.5f));
    platform->ScalePlatform();
    float widest = 0;
    for (int i = 0; i < 16; ++i) {
        Steps(1);
        widest = std::max(widest, platform->transform()->LocalScale().x);
        // Holds at each step: the pulse widens the ring but leaves its height alone.
        EXPECT_FLOAT_EQ(platform->transform()->LocalScale().y, 0.5f);
    }
    EXPECT_NEAR(widest, 0.7f, 1e-4f);
    EXPECT_NEAR(platform->transform()->LocalScale().x, 0.5f, 1e-5f);
}

TEST_F(PlatformTest, APulseDuringAPulseEndsLargerThanBefore)
{
    InitWith(ByteArray(8));
    platform->ScalePlatform();
    // Six steps are 0.12 s, so the first pulse is still under way when the second begins.
    Steps(6);
    platform->ScalePlatform();
    Steps(40);
    // The 40 steps are far more than the 16 a pulse takes, so this is the resting scale.
    // Overlapping pulses do not return to 1, and a caller that needs the start scale has to
    // restore it.
    EXPECT_GT(platform->transform()->LocalScale().x, 1.0f);
}

}  // namespace
