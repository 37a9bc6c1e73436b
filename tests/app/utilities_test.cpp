/*
 * Checks small app helpers for JSON arrays, random integers and edits to the scene tree. The JSON
 * and random cases are plain tests, while the scene cases use a fixture derived from AppTest
 * because they create game objects. Those cases build a small parent and child tree, call an
 * ExtendKelvo function on it, and read the outcome back from the objects' own sibling index,
 * transform or child count.
 */
#include <gtest/gtest.h>

#include "app/comm_util.h"
#include "app/exten_system.h"
#include "app/extend_kelvo.h"
#include "app/json_util.h"
#include "engine/core/random.h"
#include "support/app_fixture.h"

using engine::GameObject;

namespace {

class SceneUtilities : public testsupport::AppTest {};

TEST(JsonHelpers, OptIntReadsTextFormsAndFallsBackPastTheEnd)
{
    const JsonValue list = JsonValue::parse(R"([1, "2", "x"])");
    EXPECT_EQ(ExtenJson::optInt(list, 0, -1), 1);
    EXPECT_EQ(ExtenJson::optInt(list, 1, -1), 2);
    // Text that is not a number reads as 0, not as the fallback. The -1 comes back only for index
    // 3, which lies past the three entries.
    EXPECT_EQ(ExtenJson::optInt(list, 2, -1), 0);
    EXPECT_EQ(ExtenJson::optInt(list, 3, -1), -1);
}

TEST(JsonHelpers, AnEmptyTextIsAnEmptyArrayAndPutAppends)
{
    JsonValue list = JsonUtil::NewArray("");
    ASSERT_TRUE(list.is_array());
    EXPECT_TRUE(list.empty());
    ExtenJson::put(list, 4);
    ExtenJson::put(list, 9);
    EXPECT_EQ(JsonUtil::Stringify(list), "[4,9]");
}

TEST(CommUtilRandom, MaximumComesFirstAndAnEmptyRangeGivesTheMinimum)
{
    engine::Random::InitState(3);
    EXPECT_EQ(CommUtil::Random(5, 5), 5);
    // The maximum is the first argument, so here it is 3 and the minimum is 7. The range is empty
    // and the minimum, 7, is returned.
    EXPECT_EQ(CommUtil::Random(3, 7), 7);
    for (int i = 0; i < 200; ++i) {
        const int v = CommUtil::Random(7, 3);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
    }
}

TEST_F(SceneUtilities, ZIndexClampsToTheSiblingRange)
{
    GameObject* parent = GameObject::Create("p");
    GameObject* a = GameObject::Create("a", parent);
    GameObject::Create("b", parent);
    GameObject::Create("c", parent);
    // With three siblings the usable indices are 0 to 2, so 99 lands on 2 and -1 on 0.
    ExtendKelvo::SetZIndex(a, 99);
    EXPECT_EQ(a->SiblingIndex(), 2);
    ExtendKelvo::SetZIndex(a, -1);
    EXPECT_EQ(a->SiblingIndex(), 0);
    ExtendKelvo::SetZIndex(a, 1);
    EXPECT_EQ(a->SiblingIndex(), 1);
    GameObject* loose = GameObject::Create("loose");
    ExtendKelvo::SetZIndex(loose, 0);  // no parent: nothing happens
}

TEST_F(SceneUtilities, AddActorWithoutKeepingTheWorldPlacementZeroesXYKeepsZAndScaleOne)
{
    GameObject* parent = GameObject::Create("p");
    parent->transform()->SetLocalPosition({5, 5, 5});
    parent->transform()->SetLocalScale({3, 3, 3});
    GameObject* child = GameObject::Create("c");
    child->transform()->SetLocalPosition({7, 8, 9});
    child->transform()->SetLocalScale({2, 2, 2});
    ExtendKelvo::AddActor(parent, child, false);
    EXPECT_EQ(child->parent(), parent);
    EXPECT_EQ(child->transform()->LocalPosition(), engine::Vector3(0, 0, 9));
    EXPECT_EQ(child->transform()->LocalScale(), engine::Vector3(1, 1, 1));
}

TEST_F(SceneUtilities, AddActorKeepingTheWorldPositionStillSetsScaleOne)
{
    GameObject* parent = GameObject::Create("p");
    parent->transform()->SetLocalPosition({5, 0, 0});
    GameObject* child = GameObject::Create("c");
    child->transform()->SetLocalPosition({7, 1, 0});
    ExtendKelvo::AddActor(parent, child, true);
    // The world position is kept: world x 7 less the parent's 5 gives local 2, and y stays 1
    // because the parent has no y offset.
    EXPECT_EQ(child->transform()->LocalPosition(), engine::Vector3(2, 1, 0));
    EXPECT_EQ(child->transform()->LocalScale(), engine::Vector3(1, 1, 1));
}

TEST_F(SceneUtilities, ClearChildrenDetachesLastFirstAndCanDestroy)
{
    GameObject* parent = GameObject::Create("p");
    GameObject* a = GameObject::Create("a", parent);
    GameObject::Create("b", parent);
    // The handle can still be tested after the object is destroyed, which the raw pointer cannot.
    engine::Handle<GameObject> kept(a);
    ExtendKelvo::ClearChildren(parent, false);
    EXPECT_EQ(parent->ChildCount(), 0);
    EXPECT_EQ(a->parent(), nullptr);
    // The first clear only detached the child, so it can be attached again for the destroying
    // clear.
    ExtendKelvo::AddActor(parent, a, false);
    ExtendKelvo::ClearChildren(parent, true);
    EXPECT_EQ(parent->ChildCount(), 0);  // gone from the count at once
    Frames(1);
    EXPECT_FALSE(kept);
}

}  // namespace
