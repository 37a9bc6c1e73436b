// Colliders and bodies enter and leave the world with their objects: destroy, clone, reset.
#include <gmock/gmock.h>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "physics_fixture.h"

using engine::GameObject;
using engine::PhysicsWorld;
using engine::Vector3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

class ColliderLifetime : public testsupport::PhysicsTest {};

TEST_F(ColliderLifetime, DestroyedObjectsLeaveTheWorldAtTheEndOfTheFrame)
{
    GameObject* platform = GameObject::Create("platform");
    for (int i = 0; i < 4; ++i) Box("segment" + std::to_string(i), {float(i) * 2, 0, 0}, platform);
    GameObject* piece = GameObject::Create("piece");
    piece->AddComponent<engine::SphereCollider>();
    piece->AddComponent<engine::Rigidbody>();
    // Four segments and the sphere. The platform itself has no collider.
    EXPECT_EQ(PhysicsWorld::Get().ColliderCount(), 5);
    EXPECT_EQ(PhysicsWorld::Get().BodyCount(), 1);

    platform->SetParent(nullptr);
    // Only the platform is named; its four segments must leave the world along with it.
    engine::Destroy(platform);
    engine::Destroy(piece);
    Frames(1);
    EXPECT_EQ(PhysicsWorld::Get().ColliderCount(), 0);
    EXPECT_EQ(PhysicsWorld::Get().BodyCount(), 0);
    // A radius of 10 covers the places of all the segments, from x = 0 to 6, so a collider left
    // behind would be found.
    EXPECT_THAT(Touching({0, 0, 0}, 10), IsEmpty());
    PhysicsSteps(3);  // stepping an empty world is fine
}

TEST_F(ColliderLifetime, SwitchedOffCollidersCanBeDestroyedReshapedOrResetLater)
{
    engine::BoxCollider* destroyed = Box("destroyed", {0, 0, 0});
    engine::BoxCollider* reshaped = Box("reshaped", {3, 0, 0});
    engine::BoxCollider* kept = Box("kept", {6, 0, 0});
    // All three leave the world here, and each then meets a different event while out of it:
    // destruction, a new size, a reset.
    for (engine::BoxCollider* c : {destroyed, reshaped, kept}) c->SetEnabled(false);
    engine::Destroy(destroyed->gameObject());
    reshaped->SetSize({4, 4, 4});
    Frames(1);
    reshaped->SetEnabled(true);
    // A width of 4 around x = 3 reaches to 5, so 4.9 is inside only if the size set while disabled
    // is used on return.
    EXPECT_THAT(Touching({4.9f, 0, 0}), ElementsAre("reshaped"));
    // Kept is not in the world at this point, so enabling it afterwards must not lean on anything
    // from before the reset.
    PhysicsWorld::Get().Reset();
    kept->SetEnabled(true);
    EXPECT_THAT(Touching({6, 0, 0}), ElementsAre("kept"));
}

TEST_F(ColliderLifetime, DestroyingOneColliderKeepsItsNeighbours)
{
    GameObject* platform = GameObject::Create("platform");
    engine::BoxCollider* first = Box("first", {0, 0, 0}, platform);
    Box("second", {2, 0, 0}, platform);
    Box("third", {4, 0, 0}, platform);
    // Destroys the component, not its object. The query below is wide enough to find "first" at x
    // = 0 if it were still there.
    engine::Destroy(first);
    Frames(1);
    EXPECT_THAT(Touching({2, 0, 0}, 3), UnorderedElementsAre("second", "third"));
}

TEST_F(ColliderLifetime, DestroyingABodysColliderLeavesTheBodyFalling)
{
    GameObject* piece = GameObject::Create("piece");
    engine::SphereCollider* sphere = piece->AddComponent<engine::SphereCollider>();
    auto* body = piece->AddComponent<engine::Rigidbody>();
    // The body was added after the sphere and still took it over; a later test adds them the other
    // way round.
    EXPECT_EQ(sphere->attachedRigidbody(), body);
    engine::Destroy(sphere);
    PhysicsSteps(5);
    EXPECT_EQ(PhysicsWorld::Get().ColliderCount(), 0);
    EXPECT_LT(piece->transform()->Position().y, 0);
}

TEST_F(ColliderLifetime, BodyTakesCollidersAddedLaterAndReshapedOnes)
{
    GameObject* piece = GameObject::Create("piece");
    auto* body = piece->AddComponent<engine::Rigidbody>();
    // Keeps the piece at the origin, so the queries below can use fixed numbers.
    body->SetUseGravity(false);
    engine::SphereCollider* sphere = piece->AddComponent<engine::SphereCollider>();
    EXPECT_EQ(sphere->attachedRigidbody(), body);
    sphere->SetRadius(2);
    sphere->SetCenter({0, 1, 0});
    EXPECT_TRUE(Near(body->centerOfMass(), {0, 1, 0}));
    PhysicsSteps(2);
    // Radius 2 around y = 1 reaches up to 3, so 2.9 touches only if both the new radius and the
    // new center count.
    EXPECT_THAT(Touching({0, 2.9f, 0}), ElementsAre("piece"));
    sphere->SetEnabled(false);
    EXPECT_THAT(Touching({0, 2.9f, 0}), IsEmpty());
    PhysicsSteps(2);
    // Losing its only collider must not shift a body that nothing pulls on.
    EXPECT_TRUE(Near(piece->transform()->Position(), {0, 0, 0}));
}

TEST_F(ColliderLifetime, RemovedBodyHandsItsCollidersBackAsStatic)
{
    GameObject* piece = GameObject::Create("piece");
    engine::SphereCollider* sphere = piece->AddComponent<engine::SphereCollider>();
    engine::Destroy(piece->AddComponent<engine::Rigidbody>());
    Frames(1);
    // The sphere outlives the body, so its link has to be cleared when the body goes, or it would
    // point at a destroyed component.
    EXPECT_EQ(sphere->attachedRigidbody(), nullptr);
    EXPECT_THAT(Touching({0, 0, 0}), ElementsAre("piece"));
}

TEST_F(ColliderLifetime, ClonedTreeHasIndependentColliders)
{
    GameObject* original = GameObject::Create("platform");
    engine::BoxCollider* part = Box("part", {1, 0, 0}, original, {0.5f, 0.5f, 0.5f});
    part->SetCenter({0, 0.1f, 0});
    part->gameObject()->SetTag("Obstacle");

    GameObject* copy = engine::Instantiate(*original, nullptr);
    // Moves the copy's root only; its part has to follow, to a collider center of (1, 5.1, 0).
    copy->transform()->SetLocalPosition({0, 5, 0});
    auto* copiedPart = copy->GetComponentInChildren<engine::BoxCollider>();
    // These two stop the test, because the pointer is used below and the rest means nothing if it
    // is the original.
    ASSERT_NE(copiedPart, nullptr);
    ASSERT_NE(copiedPart, part);
    EXPECT_EQ(copiedPart->size(), part->size());
    EXPECT_EQ(copiedPart->center(), part->center());
    EXPECT_TRUE(copiedPart->CompareTag("Obstacle"));

    std::vector<engine::Collider*> hits;
    // No frame or step has run since the copy was moved, so the query itself must see the current
    // placement.
    engine::Physics::OverlapSphere({1, 5.1f, 0}, 0.1f, hits);
    EXPECT_THAT(hits, ElementsAre(copiedPart));
    // The same vector is passed again and ends up with one hit, so a query replaces the old
    // contents and does not add to them.
    engine::Physics::OverlapSphere({1, 0.1f, 0}, 0.1f, hits);
    EXPECT_THAT(hits, ElementsAre(part));

    // Changing or disabling one leaves the other alone.
    copiedPart->SetEnabled(false);
    copiedPart->SetSize({3, 3, 3});
    engine::Physics::OverlapSphere({1, 0.1f, 0}, 0.1f, hits);
    EXPECT_THAT(hits, ElementsAre(part));
    EXPECT_EQ(part->size(), Vector3(0.5f));
}

TEST_F(ColliderLifetime, ClonedBodyKeepsItsSettingsAndFallsOnItsOwn)
{
    GameObject* piece = GameObject::Create("piece");
    piece->AddComponent<engine::SphereCollider>();
    auto* body = piece->AddComponent<engine::Rigidbody>();
    body->SetMass(3);
    body->SetIsKinematic(true);
    // Cloning through a component copies its whole object and returns the matching component on
    // the copy.
    auto* copy = engine::Instantiate(*body, nullptr);
    ASSERT_NE(copy, nullptr);
    copy->transform()->SetLocalPosition({5, 0, 0});
    EXPECT_FLOAT_EQ(copy->mass(), 3);
    EXPECT_TRUE(copy->isKinematic());
    // Only the copy is released. The original stays kinematic, so gravity leaves it exactly at the
    // origin while the copy falls.
    copy->SetIsKinematic(false);
    PhysicsSteps(5);
    EXPECT_EQ(piece->transform()->Position(), Vector3(0));
    EXPECT_LT(copy->transform()->Position().y, 0);
}

TEST_F(ColliderLifetime, ResetDropsLiveComponentsUntilTheyAreEnabledAgain)
{
    engine::BoxCollider* box = Box("box", {0, 0, 0});
    auto* body = GameObject::Create("body")->AddComponent<engine::Rigidbody>();
    PhysicsWorld::Get().Reset();
    // The components still exist after a reset but no longer have a place in the world, so queries
    // and steps pass them by.
    EXPECT_FALSE(box->IsInWorld());
    EXPECT_FALSE(body->IsInWorld());
    EXPECT_THAT(Touching({0, 0, 0}), IsEmpty());
    PhysicsSteps(2);
    box->SetEnabled(false);
    // Going off and on again is what brings the collider back; the steps before it did not.
    box->SetEnabled(true);
    EXPECT_THAT(Touching({0, 0, 0}), ElementsAre("box"));
}

TEST_F(ColliderLifetime, SceneClearedWhileBodiesRestOnCollidersIsClean)
{
    Box("floor", {0, -1, 0}, nullptr, {10, 1, 10});
    for (int i = 0; i < 5; ++i) {
        GameObject* piece = GameObject::Create("piece");
        // The pieces are 0.3 apart with a radius of 0.2, so neighbours overlap and press on each
        // other as well as on the floor.
        piece->transform()->SetLocalPosition({float(i) * 0.3f, 1, 0});
        piece->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
        piece->AddComponent<engine::Rigidbody>();
    }
    // Time to fall: the spheres' lowest points start at 0.8 and the floor's top is at -0.5.
    PhysicsSteps(30);
    // Takes effect at once: the counts are read without a frame in between, unlike after Destroy.
    engine::Scene::Current().Clear();
    EXPECT_EQ(PhysicsWorld::Get().ColliderCount(), 0);
    EXPECT_EQ(PhysicsWorld::Get().BodyCount(), 0);
}

}  // namespace
