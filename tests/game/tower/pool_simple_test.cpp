// The platform pool: free means inactive, growth on demand, the component variant.
#include <gtest/gtest.h>

#include "tower_play_fixture.h"

namespace {

using Zorbel::Platform;
using Zorbel::PoolSimple;
using Zorbel::PoolSimpleComponent;

// A pooled object's active flag is its "taken" mark, so the tests take and free objects by
// switching that flag.
class PoolSimpleTest : public towertest::TowerPlayTest {
protected:
    void SetUp() override
    {
        TowerPlayTest::SetUp();
        ringTemplate = MakeRingTemplate(4);
    }
};

TEST_F(PoolSimpleTest, FillsWithInactiveCopiesUnderItsContainer)
{
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    // A holder away from the origin tells the two ways of parenting apart: keeping the world
    // placement leaves a copy at world y 0, while keeping the local one would lift it to 3.
    holder->transform()->SetPosition({0, 3, 0});
    PoolSimple pool("Platform", ringTemplate, 3, true, holder->transform());

    ASSERT_EQ(pool.pooledObjects.size(), 3u);
    for (const auto& obj : pool.pooledObjects) {
        EXPECT_FALSE(obj->activeSelf());
        EXPECT_EQ(obj->parent(), holder);
        // Copied at the root first, then moved keeping the world placement.
        EXPECT_FLOAT_EQ(obj->transform()->Position().y, 0.0f);
    }
}

TEST_F(PoolSimpleTest, TheDefaultPoolIsEmptyAndAPoolWithoutTemplateStaysEmpty)
{
    PoolSimple defaults;
    // The size is just a setting here. A pool without a template holds no copies, whatever its
    // size.
    EXPECT_EQ(defaults.poolSize, 10);
    EXPECT_TRUE(defaults.willGrow);
    EXPECT_TRUE(defaults.pooledObjects.empty());

    PoolSimple none("None", nullptr, 5, true, nullptr);
    EXPECT_TRUE(none.pooledObjects.empty());
    // Growth is allowed, but there is nothing to copy, so the request gives null.
    EXPECT_EQ(none.GetPooledObject(true), nullptr);
}

TEST_F(PoolSimpleTest, AnEmptyGrowingPoolMakesItsFirstCopyOnTheFirstRequest)
{
    PoolSimple pool("Platform", ringTemplate, 0, true, nullptr);
    EXPECT_TRUE(pool.pooledObjects.empty());

    engine::GameObject* obj = pool.GetPooledObject(true);

    ASSERT_NE(obj, nullptr);
    EXPECT_TRUE(obj->activeSelf());
    EXPECT_EQ(pool.pooledObjects.size(), 1u);
}

TEST_F(PoolSimpleTest, GrowsByOneCopyPerMissingObjectOnlyWhenAllowed)
{
    PoolSimple growing("Platform", ringTemplate, 2, true, nullptr);
    // Both copies are now active and so taken. The third request finds none free, adds a copy at
    // index 2 and returns that index.
    growing.GetPooledObject(true);
    growing.GetPooledObject(true);
    EXPECT_EQ(growing.GetPooledObjectIndex(true), 2);
    EXPECT_EQ(growing.pooledObjects.size(), 3u);

    PoolSimple fixed("Platform", ringTemplate, 1, false, nullptr);
    EXPECT_NE(fixed.GetPooledObject(true), nullptr);
    // The single copy is taken and growth is off, so callers of a fixed pool have to expect null.
    EXPECT_EQ(fixed.GetPooledObject(true), nullptr);
    EXPECT_EQ(fixed.pooledObjects.size(), 1u);
}

TEST_F(PoolSimpleTest, AnObjectUnderAnInactiveParentIsFreeOnlyByTheSceneTest)
{
    engine::GameObject* hidden = engine::GameObject::Create("Hidden");
    hidden->SetActive(false);
    PoolSimple pool("Platform", ringTemplate, 1, false, hidden->transform());
    // The object's own flag is now on, but its hidden parent keeps it inactive in the scene.
    pool.pooledObjects[0]->SetActive(true);

    // True asks for the object's own flag, which says taken. False asks whether it is active in
    // the scene, which says free.
    EXPECT_EQ(pool.GetPooledObjectIndex(true), -1);
    EXPECT_EQ(pool.GetPooledObjectIndex(false), 0);
}

TEST_F(PoolSimpleTest, TakingAnObjectCanLeaveItInactiveAndPlaceIt)
{
    PoolSimple pool("Platform", ringTemplate, 1, false, nullptr);
    // The second argument leaves the object inactive and the third applies the position. As it is
    // still inactive, it still counts as free.
    engine::GameObject* obj = pool.GetPooledObject(true, false, true, {1, 2, 3});

    ASSERT_NE(obj, nullptr);
    EXPECT_FALSE(obj->activeSelf());
    EXPECT_EQ(obj->transform()->Position(), engine::Vector3(1, 2, 3));
}

TEST_F(PoolSimpleTest, ReturnToPoolEverythingHidesEveryObjectAndKeepsParents)
{
    engine::GameObject* other = engine::GameObject::Create("Other");
    PoolSimple pool("Platform", ringTemplate, 3, true, nullptr);
    // Taking activates each object, so the three calls reach three different ones.
    for (int i = 0; i < 3; ++i) pool.GetPooledObject(true)->SetParent(other);

    pool.ReturnToPoolEverything();

    for (const auto& obj : pool.pooledObjects) {
        EXPECT_FALSE(obj->activeSelf());
        EXPECT_EQ(obj->parent(), other);
    }
}

TEST_F(PoolSimpleTest, TheComponentPoolHandsOutTheComponentAtTheFreePositionWithoutActivatingIt)
{
    PoolSimpleComponent<Platform> pool("Platform", ringTemplate, 3, true, nullptr);
    ASSERT_EQ(pool.pooledComponents.size(), 3u);
    // Both lists share their indexes. The pool finds a free object and hands out the component at
    // the same position, so the lists must not drift apart.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(pool.pooledComponents[i]->gameObject(), pool.pooledObjects[i].Get());

    pool.pooledObjects[0]->SetActive(true);
    Platform* free = pool.GetPooledComponent(true);

    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->gameObject(), pool.pooledObjects[1].Get());
    // The caller has to activate it. Until then the pool sees it as free and can hand it out
    // again.
    EXPECT_FALSE(free->gameObject()->activeSelf());
}

TEST_F(PoolSimpleTest, TheComponentPoolRecordsTheComponentsOfCopiesMadeByGrowth)
{
    PoolSimpleComponent<Platform> pool("Platform", ringTemplate, 0, true, nullptr);
    Platform* first = pool.GetPooledComponent(true);
    ASSERT_NE(first, nullptr);
    // Growth has to extend the component list along with the object list, or the index of the new
    // copy would have no component.
    EXPECT_EQ(pool.pooledComponents.size(), 1u);
}

TEST_F(PoolSimpleTest, ACopyDestroyedByItsOwnerIsNeverHandedOutAgain)
{
    PoolSimple pool("Platform", ringTemplate, 2, true, nullptr);
    engine::Destroy(pool.pooledObjects[0].Get());
    // Destruction is deferred, so one frame has to pass before the copy is gone.
    Frames(1);

    // The index is 1 and not 0, so the dead entry keeps its place in the list and is skipped.
    EXPECT_EQ(pool.GetPooledObjectIndex(true), 1);
}

}  // namespace
