// The skin registry: which model and material each skin number gets, that
// every call makes a new object, and that the registry instance is never
// replaced by a late hand-over.
#include <gtest/gtest.h>
#include <string>

#include "engine/core/log.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "game/resources/res_actor.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::MaterialPtr;
using engine::MeshRenderer;
using Zorbel::ResActor;

// Checks how a skin number is turned into a new model or broken model, and who owns the shared
// ResActor::Instance. The fixture builds a registry whose templates and materials carry telling
// names, so a test can see from the name alone which template and material a clone was given.
// GetActor and GetDestruct are then called with skin numbers, and the clones are compared with the
// templates. The instance tests rely on creation and SetInstance following different rules, so the
// order of those calls matters.
MaterialPtr NamedMaterial(const std::string& name) { return std::make_shared<engine::Material>(name); }

// A registry with five models, each in its own material "own k", five broken
// models of three pieces, and 17 ball materials "ball k".
class ResActorTest : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Instance is static and could still hold a registry from an earlier test. It is cleared
        // before AddComponent, which sets it again.
        ResActor::Instance = nullptr;
        registry = GameObject::Create("Registry")->AddComponent<ResActor>();
        GameObject* holder = GameObject::Create("Templates", registry->gameObject());
        // The templates sit under an inactive holder, so they are not active in the scene
        // themselves. Their own active flag is left alone, which is why a clone without a parent
        // comes out active.
        holder->SetActive(false);
        const auto mesh = engine::MeshBuilders::Sphere();
        for (int k = 0; k < 5; ++k) {
            GameObject* model = GameObject::Create("Model " + std::to_string(k), holder);
            // A position other than zero lets a test see that a clone keeps its template's
            // placement.
            model->transform()->SetLocalPosition({0.0f, 1.5f, 0.25f});
            model->AddComponent<MeshRenderer>(mesh, NamedMaterial("own " + std::to_string(k)));
            registry->ObjModel.push_back(model);

            GameObject* broken = GameObject::Create("Broken " + std::to_string(k), holder);
            for (int piece = 0; piece < 3; ++piece) {
                GameObject* p = GameObject::Create("Piece", broken);
                p->AddComponent<MeshRenderer>(mesh, NamedMaterial("own piece " + std::to_string(k)));
            }
            registry->ObjDestruct.push_back(broken);
        }
        // Indices 0 to 16 are just enough for skin 20, the highest one tested, which uses material
        // 16.
        for (int k = 0; k < 17; ++k) registry->matBalls.push_back(NamedMaterial("ball " + std::to_string(k)));
    }
    void TearDown() override
    {
        ResActor::Instance = nullptr;
        EngineTest::TearDown();
    }

    // A missing renderer or material gives "(none)", so the comparison fails with a readable text
    // instead of following a null pointer.
    static std::string MaterialName(const GameObject* object)
    {
        const auto* renderer = object->GetComponent<MeshRenderer>();
        return renderer && renderer->sharedMaterial() ? renderer->sharedMaterial()->name() : "(none)";
    }

    ResActor* registry = nullptr;
};

struct SkinCase {
    int skin;
    const char* model;
    const char* material;
};

class SkinToModelTest : public ResActorTest, public testing::WithParamInterface<SkinCase> {};

TEST_P(SkinToModelTest, TheSkinNumberPicksTheModelAndItsMaterial)
{
    GameObject* model = registry->GetActor(GetParam().skin);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->name(), GetParam().model);
    EXPECT_EQ(MaterialName(model), GetParam().material);
}

TEST_P(SkinToModelTest, TheBrokenModelFollowsTheSameRuleInEveryPiece)
{
    GameObject* broken = registry->GetDestruct(GetParam().skin);
    ASSERT_NE(broken, nullptr);
    // Adding the length of "Model " to the pointer skips that prefix: "Model 0" leaves "0", and
    // the expected name becomes "Broken 0".
    EXPECT_EQ(broken->name(), std::string("Broken ") + (GetParam().model + std::string("Model ").size()));
    // Pieces of skins with their own model keep the template's "own piece k"; those of the other
    // skins all take the ball material listed in the case.
    const std::string expected = ResActor::HasOwnModel(GetParam().skin) ? "own piece " + std::to_string(GetParam().skin)
                                                                        : std::string(GetParam().material);
    ASSERT_EQ(broken->ChildCount(), 3);
    for (int i = 0; i < broken->ChildCount(); ++i) EXPECT_EQ(MaterialName(broken->GetChild(i)), expected);
}

// Skin 0 uses model 0 with ball 0, and skins with their own model keep its material. From 5 on the
// material is the skin number minus 4, always on model 0: 5 gives ball 1, 12 gives ball 8 and 20
// gives ball 16.
INSTANTIATE_TEST_SUITE_P(Skins, SkinToModelTest,
    testing::Values(SkinCase{0, "Model 0", "ball 0"},  // the base ball in material 0
        SkinCase{1, "Model 1", "own 1"},  // own models keep their look
        SkinCase{3, "Model 3", "own 3"}, SkinCase{4, "Model 4", "own 4"},
        SkinCase{5, "Model 0", "ball 1"},  // base ball from skin 5 on
        SkinCase{12, "Model 0", "ball 8"}, SkinCase{20, "Model 0", "ball 16"}),
    [](const testing::TestParamInfo<SkinCase>& testCase) { return "Skin" + std::to_string(testCase.param.skin); });

TEST_F(ResActorTest, EveryCallMakesANewUnparentedCloneAndLeavesTheTemplateAlone)
{
    GameObject* first = registry->GetActor(7);
    GameObject* second = registry->GetActor(7);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_EQ(first->transform()->Position(), engine::Vector3(0.0f, 1.5f, 0.25f));
    // Skin 7 is model 0 in a ball material. The template must still read "own 0", or later clones
    // would start from the wrong look.
    EXPECT_EQ(MaterialName(registry->ObjModel[0].Get()), "own 0");
    EXPECT_NE(registry->GetDestruct(7), registry->GetDestruct(7));
}

// The two gaps end differently. Skin 4 has no template once three models are left, so the caller
// gets null and must check for it. Skin 20 still has model 0 but asks for material 16 of 10, so
// the clone comes back in the template's own material.
TEST_F(ResActorTest, ASkinWithoutATemplateOrMaterialIsLoggedNotCrashed)
{
    registry->ObjModel.resize(3);
    registry->matBalls.resize(10);
    engine::LogCapture log;
    EXPECT_EQ(registry->GetActor(4), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "ObjModel"), 1);
    GameObject* base = registry->GetActor(20);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(MaterialName(base), "own 0");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "material 16"), 1);
}

// The number here is an index into matBalls, not a skin: 9 gives "ball 9", while skin 9 would wear
// ball 5. SetBallMaterial takes the parent's transform and reaches all its pieces.
TEST_F(ResActorTest, SettingMaterialsDirectly)
{
    GameObject* model = registry->GetActor(2);
    registry->SetModelMaterial(model, 9);
    EXPECT_EQ(MaterialName(model), "ball 9");
    GameObject* broken = registry->GetDestruct(2);
    registry->SetBallMaterial(broken->transform(), 3);
    for (int i = 0; i < broken->ChildCount(); ++i) EXPECT_EQ(MaterialName(broken->GetChild(i)), "ball 3");
}

TEST_F(ResActorTest, TheRegistrySetsItselfAtCreationAndAHandOverNeverReplacesIt)
{
    EXPECT_EQ(ResActor::Instance.Get(), registry);
    auto* other = GameObject::Create("Other")->AddComponent<ResActor>();
    EXPECT_EQ(ResActor::Instance.Get(), other);  // creation always sets it

    ResActor::SetInstance(registry);
    EXPECT_EQ(ResActor::Instance.Get(), other);  // a hand-over does not

    ResActor::Instance = nullptr;
    ResActor::SetInstance(registry);
    EXPECT_EQ(ResActor::Instance.Get(), registry);  // unless there is none yet
}

TEST_F(ResActorTest, AHandOverBeforeCreationIsReplacedByTheCreation)
{
    ResActor::Instance = nullptr;
    GameObject* late = GameObject::Create("Late");
    // The object must be inactive before the component is added; otherwise its creation would run
    // at once and there would be no "before" to test.
    late->SetActive(false);
    auto* lateRegistry = late->AddComponent<ResActor>();
    ResActor::SetInstance(registry);
    EXPECT_EQ(ResActor::Instance.Get(), registry);
    late->SetActive(true);  // its creation now runs
    EXPECT_EQ(ResActor::Instance.Get(), lateRegistry);
}

TEST_F(ResActorTest, TheInstanceReadsAsEmptyOnceTheRegistryIsGone)
{
    engine::Destroy(registry->gameObject());
    // Destruction waits for the flush, so Instance is checked only after it. The registry pointer
    // of the fixture is stale from here on, and TearDown does not use it.
    engine::Scene::Current().FlushDestroys();
    EXPECT_FALSE(ResActor::Instance);
}

}  // namespace
