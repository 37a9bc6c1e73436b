// The game resource registry: its instance rule and what it starts with.
#include <gtest/gtest.h>

#include "game/resources/player_actor.h"
#include "game/resources/res_zorbel.h"
#include "game/resources/res_zorbel_defaults.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;
using Zorbel::ResZorbel;

// Checks the life of the shared ResZorbel::Instance and what a registry holds after loading its
// defaults. Creating a registry takes over Instance, whereas SetInstance only fills an empty one.
// Because Instance is static, the fixture clears it before and after each test, so no test sees
// another's registry.
class ResZorbelTest : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ResZorbel::Instance = nullptr;
    }
    void TearDown() override
    {
        ResZorbel::Instance = nullptr;
        EngineTest::TearDown();
    }
};

TEST_F(ResZorbelTest, TheRegistrySetsItselfAtCreationAndAHandOverNeverReplacesIt)
{
    auto* first = GameObject::Create("First")->AddComponent<ResZorbel>();
    EXPECT_EQ(ResZorbel::Instance.Get(), first);
    auto* second = GameObject::Create("Second")->AddComponent<ResZorbel>();
    EXPECT_EQ(ResZorbel::Instance.Get(), second);
    ResZorbel::SetInstance(first);
    EXPECT_EQ(ResZorbel::Instance.Get(), second);
    ResZorbel::Instance = nullptr;
    ResZorbel::SetInstance(first);
    EXPECT_EQ(ResZorbel::Instance.Get(), first);
}

TEST_F(ResZorbelTest, StartsWithTheTuningAssetPlatformMaterialsAndTheBouncePlayer)
{
    auto* registry = GameObject::Create("Resources")->AddComponent<ResZorbel>();
    Zorbel::LoadDefaultResources(*registry);
    ASSERT_TRUE(registry->projectData);
    // Only the lower limit is checked, so the tuning file can change without breaking this test.
    EXPECT_GE(registry->projectData->comboRequireColums, 1);
    ASSERT_TRUE(registry->PlatformMaterialDefault);
    ASSERT_TRUE(registry->PlatformMaterialObstacle);
    EXPECT_NE(registry->PlatformMaterialDefault, registry->PlatformMaterialObstacle);
    EXPECT_EQ(registry->mGrayMaterial, engine::UIMaterial::Grey);
    ASSERT_TRUE(registry->sPlayerTouch);
    // The player must hang below the registry's object, so that it belongs to the same tree.
    EXPECT_TRUE(registry->sPlayerTouch->gameObject()->IsChildOf(registry->gameObject()));
}

TEST_F(ResZorbelTest, ACloneKeepsItsReferencesInsideTheClone)
{
    GameObject* root = GameObject::Create("Resources");
    auto* registry = root->AddComponent<ResZorbel>();
    registry->actorParent = GameObject::Create("ActorParent", root);
    registry->actorParent->AddComponent<Zorbel::PlayerActor>();
    GameObject* copy = engine::Instantiate(*root, nullptr);
    auto* cloned = copy->GetComponent<ResZorbel>();
    ASSERT_NE(cloned, nullptr);
    // The copied reference must point to the clone's own child; if it still pointed to the
    // original's, the clone would depend on an object outside its tree.
    EXPECT_EQ(cloned->actorParent.Get(), copy->GetChild(0));
    // Cloning counts as creation, so Instance moves to the clone although the first registry still
    // exists.
    EXPECT_EQ(ResZorbel::Instance.Get(), cloned);
}

}  // namespace
