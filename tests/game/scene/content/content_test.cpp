// The tower and ball content: what the templates, materials and rig hold.
#include <gtest/gtest.h>
#include <set>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/preference_store.h"
#include "engine/render/animator.h"
#include "engine/render/mesh_renderer.h"
#include "game/ball/hit_effect.h"
#include "game/progress/actor_data.h"
#include "game/scene/content/ball_rig.h"
#include "game/scene/content/ball_skins.h"
#include "game/scene/content/content_layout.h"
#include "game/scene/content/pillar.h"
#include "game/scene/content/platform_materials.h"
#include "game/scene/content/platform_templates.h"
#include "game/scene/content/tower_scene.h"
#include "game/tower/level_data_loader.h"
#include "game/tower/platform.h"
#include "support/app_fixture.h"

namespace {

using namespace Zorbel::Content;

// Each test starts on an in-memory preference store with the actor data and the physics world
// cleared, because these are reached through static calls and would otherwise carry state from one
// test to the next. TearDown takes the base fixture down first and closes the store only after the
// actor data has been reset.
class ContentTest : public testsupport::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        engine::Log::SetStderrEnabled(false);
        engine::PreferenceStore::OpenInMemory();
        Zorbel::ActorData::Reset();
        engine::PhysicsWorld::Get().Reset();
    }
    void TearDown() override
    {
        AppTest::TearDown();
        engine::PhysicsWorld::Get().Reset();
        Zorbel::ActorData::Reset();
        engine::PreferenceStore::Close();
        engine::Log::SetStderrEnabled(true);
    }
};

// The game's own level data: every platform type gets its template.
TEST_F(ContentTest, EveryPlatformTypeOfTheLevelDataHasARingTemplateOfItsSegmentCount)
{
    const Zorbel::LevelDatabase database = Zorbel::LoadLevelDatabase();
    ASSERT_FALSE(database.levelPlatformTypes.empty());
    // The return value counts the registered templates, so it has to equal the number of types.
    // The call must also come before the loop, which looks each ring up by its templateObject key.
    EXPECT_EQ(RegisterPlatformTemplates(database, MakePlatformMaterialDefault()),
        static_cast<int>(database.levelPlatformTypes.size()));

    for (const auto& type : database.levelPlatformTypes) {
        engine::GameObject* ring = engine::Resources::Load(type->templateObject);
        ASSERT_NE(ring, nullptr) << type->templateObject;
        auto* platform = ring->GetComponent<Zorbel::Platform>();
        ASSERT_NE(platform, nullptr);
        // The part count is fatal when it differs, because later code indexes the parts by segment
        // number. A type with 12 elements needs exactly 12 parts.
        ASSERT_EQ(static_cast<int>(platform->platformParts.size()), type->elementsAmount) << type->name;
        for (const auto& part : platform->platformParts) {
            // Every part must hang directly under the ring, so that turning or moving the ring
            // carries its segments along.
            EXPECT_EQ(part->parent(), ring);
            ASSERT_NE(part->GetComponent<engine::MeshRenderer>(), nullptr);
            EXPECT_TRUE(part->GetComponent<engine::MeshRenderer>()->mesh()->IsValid());
            EXPECT_NE(part->GetComponent<engine::Collider>(), nullptr);
        }
    }
}

// Whatever the tower's turn, the spot the ball tests lies on exactly the segment below it.
TEST_F(ContentTest, TheSpotBelowTheBallLiesOverTheRingAtEveryTurn)
{
    const Zorbel::LevelDatabase database = Zorbel::LoadLevelDatabase();
    RegisterPlatformTemplates(database, MakePlatformMaterialDefault());
    for (const auto& type : database.levelPlatformTypes) {
        engine::GameObject* ring = engine::Instantiate(*engine::Resources::Load(type->templateObject));
        // The ring stands at height 3 and the probe sphere below is centred at the same height, so
        // only the angle decides which segment is touched.
        ring->transform()->SetPosition({0, 3, 0});
        const auto* platform = ring->GetComponent<Zorbel::Platform>();
        // The degrees one segment covers. With 12 elements this is 30: segment 0 has its middle at
        // 15 and gets a turn of 165, segment 11 has its middle at 345 and gets a turn of -165.
        // Middle plus turn is 180 in both cases.
        const float step = 360.0f / static_cast<float>(type->elementsAmount);
        for (int k = 0; k < type->elementsAmount; ++k) {
            // Turn segment k's middle below the ball (angle 180 about the axis).
            ring->transform()->SetLocalEulerAngles({0, 180.0f - step * (static_cast<float>(k) + 0.5f), 0});
            // The list is new for each probe, so its size counts the hits of this turn alone.
            std::vector<engine::Collider*> hits;
            engine::Physics::OverlapSphere({kBallX, 3, kBallZ}, 0.1f, hits);
            // Exactly one hit proves that the probe is small enough to stay inside one segment at
            // its middle. It is fatal because the next line reads the first hit.
            ASSERT_EQ(hits.size(), 1u) << type->name << " segment " << k;
            EXPECT_EQ(hits[0]->gameObject(), platform->platformParts[static_cast<size_t>(k)].Get());
        }
        // Between two segments the spot touches both, never neither.
        for (float turn = 0; turn < 360; turn += 7.5f) {
            ring->transform()->SetLocalEulerAngles({0, turn, 0});
            std::vector<engine::Collider*> hits;
            engine::Physics::OverlapSphere({kBallX, 3, kBallZ}, 0.1f, hits);
            EXPECT_GE(hits.size(), 1u) << type->name << " turn " << turn;
        }
        // The frame after the destroy lets the ring go before the next type's ring is placed on
        // the same spot. A ring left behind would add its own hits and break the count of one.
        engine::Destroy(ring);
        Frames(1);
    }
}

TEST_F(ContentTest, PetalAndGearRingsLookDifferentFromPlainOnes)
{
    // Counts how many different outer edges a ring's segments have. It measures each segment's
    // mesh in the mesh's own space, so the place of a segment around the ring does not affect the
    // result.
    auto outerReach = [](const Zorbel::LevelPlatformType& type) {
        engine::GameObject* root = engine::GameObject::Create("Ring");
        BuildPlatformRing(root, type, MakePlatformMaterialDefault());
        std::set<float> reaches;
        for (int i = 0; i < root->ChildCount(); ++i) {
            const engine::Bounds b = root->GetChild(i)->GetComponent<engine::MeshRenderer>()->mesh()->ComputeBounds();
            // Rounding to two decimals keeps float noise from counting as a second shape: 1.2341
            // and 1.2338 both become 1.23.
            reaches.insert(std::round(b.max.z * 100) / 100);
        }
        return reaches.size();
    };
    // Both types have 12 segments, so a second reach cannot come from the segment count.
    EXPECT_EQ(outerReach({"Ring12", 12, "a"}), 1u);
    EXPECT_EQ(outerReach({"Gear12", 12, "b"}), 2u);  // teeth on every other segment
}

TEST_F(ContentTest, PlatformMaterialsAreAGlossyWhiteBaseAndANearBlackObstacle)
{
    const engine::MaterialPtr base = MakePlatformMaterialDefault();
    const engine::MaterialPtr obstacle = MakePlatformMaterialObstacle();
    EXPECT_EQ(base->shader(), engine::ShaderKind::Lit);
    EXPECT_EQ(base->color(), engine::Color::White());
    // Colour channels run from 0 to 1, so a byte value is divided by 255: 0x1C is 28, which gives
    // about 0.110. The small tolerance covers the float division.
    EXPECT_NEAR(obstacle->color().r, 0x1C / 255.0f, 1e-6f);
    EXPECT_NEAR(obstacle->color().b, 0x22 / 255.0f, 1e-6f);
    EXPECT_GT(obstacle->glossiness(), base->glossiness());
    EXPECT_GT(obstacle->specular(), 0.9f);
    EXPECT_NEAR(MakePillarMaterial()->color().g, 0xF4 / 255.0f, 1e-6f);
}

// The parameter is the number of platforms in the tower.
class PillarTest : public ContentTest, public testing::WithParamInterface<int> {};

TEST_P(PillarTest, TheStretchedPillarRunsFromBelowTheBottomPlatformToAboveTheTopOne)
{
    const int n = GetParam();
    Pillar pillar = BuildPillar();
    // Scale and position both follow from the platform count: 40 platforms give a vertical scale
    // of 40 and a local height of 39, and a single platform gives 1 and 0.
    pillar.column->transform()->SetLocalScale({1, static_cast<float>(n), 1});
    pillar.column->transform()->SetLocalPosition({0, static_cast<float>(n - 1), 0});
    const engine::Bounds b = pillar.column->GetComponent<engine::MeshRenderer>()->mesh()->ComputeBounds();
    // The mesh bounds are taken through the column's transform, so the two ends are world heights
    // and can be compared with platform heights.
    const float bottom = pillar.column->transform()->TransformPoint(b.min).y;
    const float top = pillar.column->transform()->TransformPoint(b.max).y;
    // Platforms are half a unit apart with the lowest at height 0, so 1, 40 and 200 platforms put
    // the top one at 0, 19.5 and 99.5.
    const float topPlatform = 0.5f * static_cast<float>(n - 1);
    EXPECT_LT(bottom, -kRingThickness / 2);
    EXPECT_GT(top, topPlatform + kRingThickness / 2);
    // The pillar may stick out above the top platform, but by less than one platform spacing.
    EXPECT_LT(top, topPlatform + 0.5f);
}

// One platform is the edge case in which the column gets no offset; the larger counts show that
// the fit does not drift as the tower grows.
INSTANTIATE_TEST_SUITE_P(Levels, PillarTest, testing::Values(1, 40, 200));

class BallSkinsTest : public ContentTest {
protected:
    void SetUp() override
    {
        ContentTest::SetUp();
        // The registry component belongs to the game object created here; the fixture keeps only a
        // plain pointer to it.
        registry = engine::GameObject::Create("Registry")->AddComponent<Zorbel::ResActor>();
        BuildBallSkins(*registry);
    }
    Zorbel::ResActor* registry = nullptr;
};

TEST_F(BallSkinsTest, FiveModelsAndSeventeenDistinctMaterialsServeSkins0To20)
{
    ASSERT_EQ(registry->ObjModel.size(), 5u);
    ASSERT_EQ(registry->ObjDestruct.size(), 5u);
    ASSERT_EQ(registry->matBalls.size(), 17u);
    // A look is the colour, the glossiness and the red part of the emission. The set drops equal
    // looks, so a size of 17 means that no two materials agree in all five numbers.
    std::set<std::tuple<float, float, float, float, float>> looks;
    for (const auto& m : registry->matBalls)
        looks.insert({m->color().r, m->color().g, m->color().b, m->glossiness(), m->emission().r});
    EXPECT_EQ(looks.size(), 17u);
    for (int skin = 0; skin <= 20; ++skin) {
        // The returned model is destroyed by the test after each skin, so the 21 models do not
        // pile up in the scene.
        engine::GameObject* model = registry->GetActor(skin);
        ASSERT_NE(model, nullptr) << skin;
        EXPECT_NE(model->GetComponent<engine::MeshRenderer>(), nullptr);
        engine::Destroy(model);
    }
}

TEST_F(BallSkinsTest, TheOwnModelsDifferInShapeOrPattern)
{
    // Two models count as different when either number differs, so models with equal vertex counts
    // can still be told apart by their decorations.
    std::set<std::pair<int, int>> shapes;  // (vertices of the root mesh, decoration children)
    for (const auto& model : registry->ObjModel)
        shapes.insert({model->GetComponent<engine::MeshRenderer>()->mesh()->VertexCount(), model->ChildCount()});
    EXPECT_EQ(shapes.size(), 5u);
}

TEST_F(BallSkinsTest, BrokenBallsAreChunkyPiecesWithRigidBodiesShownWhenCloned)
{
    for (const auto& broken : registry->ObjDestruct) {
        // The broken ball and its pieces must carry the active flag themselves, since a clone
        // takes the flag over and would otherwise stay hidden.
        EXPECT_TRUE(broken->activeSelf());
        ASSERT_GE(broken->ChildCount(), 8);
        ASSERT_LE(broken->ChildCount(), 12);
        for (int i = 0; i < broken->ChildCount(); ++i) {
            engine::GameObject* piece = broken->GetChild(i);
            EXPECT_TRUE(piece->activeSelf());
            EXPECT_NE(piece->GetComponent<engine::Rigidbody>(), nullptr);
            EXPECT_NE(piece->GetComponent<engine::Collider>(), nullptr);
            EXPECT_NE(piece->GetComponent<engine::MeshRenderer>(), nullptr);
            // The width is that of the piece's own mesh, which rules out splinters.
            EXPECT_GT(piece->GetComponent<engine::MeshRenderer>()->mesh()->ComputeBounds().Size().x, 0.2f);
        }
    }
}

// A hit effect that counts the bounce contacts.
class CountingHit : public Zorbel::HitEffect {
public:
    int hits = 0;
    int resets = 0;
    void OnHit() override { ++hits; }
    void ResetPlay() override { ++resets; }
};

TEST_F(ContentTest, TheBounceTouchesThePlatformOncePerLoopAndCallsTheHitEffect)
{
    TowerSceneOptions options;
    options.loadResources = false;
    TowerScene scene = BuildTowerScene(Zorbel::BuiltInLevelDatabase(), options);
    auto* hit = scene.ball.animated->AddComponent<CountingHit>();

    // The start value lies far above any height of the ball, so the first frame replaces it.
    float lowest = 1e9f;
    for (int i = 0; i < 60; ++i) {  // two loops of 0.5 s
        Frames(1);
        lowest = std::min(lowest, scene.ball.animated->transform()->LocalPosition().y);
    }
    EXPECT_EQ(hit->hits, 2);
    // At the contact the ball's underside meets the platform's upper face.
    EXPECT_NEAR(lowest + kBallOffset - kBallRadius, kRingThickness / 2, 1e-3f);

    // Another 60 frames would bring two more contacts if the ball still bounced, so an unchanged
    // count shows that the state stopped them.
    scene.ball.animator->SetBool("Down", true);
    Frames(60);
    EXPECT_EQ(hit->hits, 2);  // smashing: no bounce
    EXPECT_EQ(scene.ball.animator->currentStateName(), "Down");

    scene.ball.controller->ResetPlayer();
    EXPECT_EQ(hit->resets, 1);
}

TEST_F(ContentTest, TheBallsHoldersHoldOneModelAndOneBrokenModelAfterCreation)
{
    TowerSceneOptions options;
    options.loadResources = false;
    TowerScene scene = BuildTowerScene(Zorbel::BuiltInLevelDatabase(), options);
    Frames(1);
    EXPECT_EQ(scene.ball.actorParent->ChildCount(), 1);
    EXPECT_EQ(scene.ball.destructedParent->ChildCount(), 1);
    EXPECT_EQ(scene.ball.controller->destructRigidbodies.size(), static_cast<size_t>(kBallPieces));
    // The segment probes above use the same constant, so they only speak for the real ball if it
    // stands at this depth.
    EXPECT_EQ(scene.ball.ball->transform()->Position().z, kBallZ);
}

}  // namespace
