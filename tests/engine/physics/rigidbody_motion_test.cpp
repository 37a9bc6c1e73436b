// Bodies under gravity, frozen and released, teleported from code, resting on colliders.
#include <gmock/gmock.h>

#include "physics_fixture.h"

using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;

namespace {

// Runs bodies through the frame loop and checks where they end up: falling, frozen, hidden,
// teleported, resting on colliders or pushed in the different force modes. Tests make a body with
// Piece or by hand, change it or its object from code, then call PhysicsSteps and compare the
// transform with the expected place. A step lasts 0.02 seconds, so 50 steps are one second.
// Changes made between steps have to reach the physics, and the results of the steps have to come
// back to the transform.
class RigidbodyMotion : public testsupport::PhysicsTest {
protected:
    // Gravity stays on here, so a test that wants a body to float has to switch it off.
    Rigidbody* Piece(const Vector3& position, float radius = 0.25f)
    {
        GameObject* go = GameObject::Create("piece");
        go->transform()->SetLocalPosition(position);
        go->AddComponent<engine::SphereCollider>()->SetRadius(radius);
        return go->AddComponent<Rigidbody>();
    }
};

TEST_F(RigidbodyMotion, GravityPullsAFreeBodyDown)
{
    Rigidbody* body = Piece({0, 10, 0});
    PhysicsSteps(50);  // one second
    // Half of g t squared, give or take the integrator's step.
    EXPECT_NEAR(body->transform()->Position().y, 10 - 0.5f * 9.81f, 0.15f);
    // The speed grows by the same amount each step, so stepping adds no error and the margin can
    // be small. The position above needs more room: moving in steps of 0.02 seconds shifts it by
    // about 0.1 over a second.
    EXPECT_NEAR(body->velocity().y, -9.81f, 0.05f);
    EXPECT_NEAR(body->transform()->Position().x, 0, 1e-5f);
}

TEST_F(RigidbodyMotion, QueriesFindABodysColliderWhereTheBodyHasFallenTo)
{
    Rigidbody* body = Piece({0, 10, 0});
    PhysicsSteps(25);
    const Vector3 now = body->transform()->Position();
    // Half a second of falling covers about 1.2 units. The body must be clear of its start for the
    // next check to mean anything, as its radius and the query's together reach 0.35.
    ASSERT_LT(now.y, 9);
    EXPECT_THAT(Touching({0, 10, 0}), ::testing::IsEmpty());
    EXPECT_THAT(Touching(now), ::testing::ElementsAre("piece"));
}

TEST_F(RigidbodyMotion, GravityCanBeTurnedAroundOrIgnored)
{
    engine::Physics::SetGravity({0, 5, 0});
    Rigidbody* rising = Piece({0, 0, 0});
    Rigidbody* floating = Piece({5, 0, 0});
    floating->SetUseGravity(false);
    PhysicsSteps(10);
    // If each step updates the velocity first, ten steps give 5 * 0.0004 * 55 = 0.11 units, just
    // over the bound; the formula for smooth motion gives 0.1.
    EXPECT_GT(rising->transform()->Position().y, 0.1f);
    EXPECT_EQ(floating->transform()->Position(), Vector3(5, 0, 0));
    EXPECT_EQ(engine::Physics::gravity(), Vector3(0, 5, 0));
}

TEST_F(RigidbodyMotion, BodyWithoutCollidersStillFalls)
{
    GameObject* go = GameObject::Create("empty");
    // There is no shape to derive mass or a centre from, yet the body must still be stepped. Ten
    // steps take it down by about 0.2.
    go->AddComponent<Rigidbody>();
    PhysicsSteps(10);
    EXPECT_LT(go->transform()->Position().y, -0.1f);
}

TEST_F(RigidbodyMotion, FrozenBodyStaysAndFollowsItsObjectThenFallsWhenReleased)
{
    Rigidbody* body = Piece({0, 5, 0});
    body->SetIsKinematic(true);
    PhysicsSteps(20);
    EXPECT_EQ(body->transform()->Position(), Vector3(0, 5, 0));

    body->SetVelocity({3, 0, 0});  // frozen bodies take no velocity
    body->transform()->SetPosition({2, 8, 0});
    PhysicsSteps(2);
    // The comparison is exact: the steps must leave a frozen body precisely where code put it,
    // without gravity or rounding creeping in.
    EXPECT_EQ(body->transform()->Position(), Vector3(2, 8, 0));
    EXPECT_TRUE(Near(body->worldCenterOfMass(), {2, 8, 0}));
    EXPECT_EQ(body->velocity(), Vector3(0));

    body->SetIsKinematic(false);
    PhysicsSteps(10);
    EXPECT_LT(body->transform()->Position().y, 8 - 0.1f);
    // Had the velocity of 3 been kept for the release, ten steps would have carried the body 0.6
    // along x.
    EXPECT_NEAR(body->transform()->Position().x, 2, 1e-4f);  // released at rest
}

TEST_F(RigidbodyMotion, HiddenBodyFrozenAndShownAgainStartsAtRest)
{
    // The broken ball: pieces fly, are hidden and frozen at the next level, and are shown at the next death.
    Rigidbody* body = Piece({0, 0, 0});
    body->SetVelocity({3, 4, 0});
    PhysicsSteps(2);
    body->gameObject()->SetActive(false);
    // Freezing and releasing has to clear the velocity of (3, 4, 0) even though the object is
    // inactive at that moment.
    body->SetIsKinematic(true);
    body->SetIsKinematic(false);
    body->transform()->SetPosition({0, 0, 0});
    body->gameObject()->SetActive(true);
    EXPECT_EQ(body->velocity(), Vector3(0));
    // Without gravity only leftover velocity could move the body: a speed of 5 over two steps
    // would carry it 0.2 away.
    body->SetUseGravity(false);
    PhysicsSteps(2);
    EXPECT_TRUE(Near(body->transform()->Position(), {0, 0, 0}));
}

TEST_F(RigidbodyMotion, MovingAFreeBodyFromCodeTeleportsItAndKeepsItsVelocity)
{
    Rigidbody* body = Piece({0, 0, 0});
    body->SetUseGravity(false);
    body->SetVelocity({1, 0, 0});
    PhysicsSteps(5);
    // Five steps have brought the body to x = 0.1. The teleport puts it back to 0, and the one
    // step after it adds 1 * 0.02, so the body goes on from the new place at its old speed.
    body->transform()->SetPosition({0, 20, 0});
    PhysicsSteps(1);
    EXPECT_TRUE(Near(body->transform()->Position(), {0.02f, 20, 0}));
    EXPECT_TRUE(Near(body->velocity(), {1, 0, 0}));
}

TEST_F(RigidbodyMotion, MovingTheParentOfAFreeBodyMovesTheBody)
{
    GameObject* model = GameObject::Create("model");
    GameObject* go = GameObject::Create("piece", model);
    go->transform()->SetLocalPosition({1, 0, 0});
    go->AddComponent<engine::SphereCollider>();
    auto* body = go->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    // The parent moves before the body's first step. The step must start from the new world
    // position, (1, 4, 0), and not write the old one back over it.
    model->transform()->SetPosition({0, 4, 0});
    PhysicsSteps(1);
    EXPECT_TRUE(Near(go->transform()->Position(), {1, 4, 0}));
    EXPECT_TRUE(Near(body->worldCenterOfMass(), {1, 4, 0}));
}

TEST_F(RigidbodyMotion, FallingBodyComesToRestOnAStaticCollider)
{
    // The floor is 1 thick and centred at -0.5, so its top is at y = 0 and a ball of radius 0.25
    // rests with its centre at 0.25. The fall takes about 0.6 of the 3 seconds, which leaves time
    // to settle.
    Box("floor", {0, -0.5f, 0}, nullptr, {10, 1, 10});
    Rigidbody* body = Piece({0, 2, 0}, 0.25f);
    PhysicsSteps(150);
    EXPECT_NEAR(body->transform()->Position().y, 0.25f, 0.05f);
}

TEST_F(RigidbodyMotion, BodiesFallThroughASwitchedOffFloorAndLandOnItWhenItIsBack)
{
    // A broken platform lets the ball's pieces through; the platform reused from the pool stops them again.
    engine::BoxCollider* floor = Box("floor", {0, -0.5f, 0}, nullptr, {10, 1, 10});
    floor->SetEnabled(false);
    Rigidbody* through = Piece({0, 1, 0});
    // In 0.8 seconds the body falls about 3.2 units, from y = 1 to well below the floor's
    // underside at -1.
    PhysicsSteps(40);
    EXPECT_LT(through->transform()->Position().y, -1);

    // The first piece is falling on the same axis as the second and would drop onto it if it
    // stayed.
    engine::Destroy(through->gameObject());
    floor->SetEnabled(true);
    // The floor's top is now at y = -5, so the second piece comes to rest at -5 + 0.25 = -4.75.
    floor->transform()->SetPosition({0, -5.5f, 0});
    Rigidbody* landing = Piece({0, -3, 0});
    PhysicsSteps(100);
    EXPECT_NEAR(landing->transform()->Position().y, -4.75f, 0.05f);
}

TEST_F(RigidbodyMotion, FloorMovedWhileSwitchedOffStopsBodiesOnlyWhereItIsNow)
{
    // A pooled platform comes back somewhere else: where it stood before is open.
    engine::BoxCollider* floor = Box("floor", {0, -0.5f, 0}, nullptr, {4, 1, 4});
    Rigidbody* resting = Piece({0, 0.25f, 0}, 0.25f);
    PhysicsSteps(30);
    floor->SetEnabled(false);
    // The floor moves while its collider is off, so switching it on again must use the place the
    // object has then, not the one it had when it was switched off.
    floor->transform()->SetPosition({10, -0.5f, 0});
    floor->SetEnabled(true);
    Rigidbody* landing = Piece({10, 1, 0}, 0.25f);
    PhysicsSteps(100);
    // This body was already lying on the floor, so the floor's going has to set it falling again,
    // and nothing may remain at the old place to hold it.
    EXPECT_LT(resting->transform()->Position().y, -1);
    EXPECT_NEAR(landing->transform()->Position().y, 0.25f, 0.05f);
    EXPECT_THAT(Touching({10, -0.5f, 0}), ::testing::ElementsAre("floor"));
}

TEST_F(RigidbodyMotion, FallingBodyLandsOnATowerThatHasSpunMeanwhile)
{
    // The platform starts far from the body and turns under it while it falls.
    GameObject* tower = GameObject::Create("tower");
    Box("segment", {0, 0, 3}, tower, {2, 0.5f, 2});
    Rigidbody* body = Piece({3, 3, 0}, 0.25f);
    for (int i = 0; i < 100; ++i) {
        // The tower turns 3 degrees per step and stops at 90 after 30 steps, or 0.6 seconds, which
        // brings the segment from +z round to +x. The body needs about 0.7 seconds to fall to it
        // and rests at 0.25 + 0.25 = 0.5.
        tower->transform()->SetLocalRotation(engine::EulerDegrees(0, std::min(90.0f, i * 3.0f), 0));
        PhysicsSteps(1);
    }
    EXPECT_NEAR(body->transform()->Position().y, 0.5f, 0.06f);
}

TEST_F(RigidbodyMotion, ResettingCentreOfMassAndInertiaDerivesThemFromTheCollidersAndKeepsTheMotion)
{
    GameObject* go = GameObject::Create("piece");
    auto* sphere = go->AddComponent<engine::SphereCollider>();
    // The offset moves the derived centre of mass away from the object's origin, so a reset to
    // zero would not pass for a correct one.
    sphere->SetCenter({0, 0.5f, 0});
    Rigidbody* body = go->AddComponent<Rigidbody>();
    body->SetMass(2);
    EXPECT_TRUE(Near(body->centerOfMass(), {0, 0.5f, 0}));
    // Kept before the override below, as the value that ResetInertiaTensor has to arrive at again.
    const Vector3 derivedInertia = body->inertiaTensor();
    EXPECT_GT(derivedInertia.x, 0);

    body->SetCenterOfMass({1, 0, 0});
    body->SetInertiaTensor({5, 5, 5});
    body->SetVelocity({0, 0, 2});
    body->ResetCenterOfMass();
    body->ResetInertiaTensor();
    body->ResetCenterOfMass();  // twice changes nothing
    EXPECT_TRUE(Near(body->centerOfMass(), {0, 0.5f, 0}));
    EXPECT_TRUE(Near(body->inertiaTensor(), derivedInertia));
    EXPECT_TRUE(Near(body->velocity(), {0, 0, 2}));
    EXPECT_TRUE(Near(go->transform()->Position(), {0, 0, 0}));  // the object does not jump
    PhysicsSteps(1);
    // The speed of 2 along z survives the resets: one step of 0.02 seconds moves the object by
    // 0.04. Gravity acts only on y and does not disturb this.
    EXPECT_NEAR(go->transform()->Position().z, 0.04f, 1e-3f);
}

TEST_F(RigidbodyMotion, ForceModesChangeVelocityAsTheirNamesSay)
{
    struct Case {
        engine::ForceMode mode;
        Vector3 expected;  // velocity after one step for (4, 0, 0) on a 2 kg body
    };
    const float dt = engine::Time::fixedDeltaTime();
    // Impulse gives 4 / 2 = 2 and Force 4 / 2 * 0.02 = 0.04. VelocityChange and Acceleration leave
    // out the mass and give 4 and 4 * 0.02 = 0.08.
    for (const Case& c :
        {Case{engine::ForceMode::Impulse, {2, 0, 0}}, Case{engine::ForceMode::VelocityChange, {4, 0, 0}},
            Case{engine::ForceMode::Force, {2 * dt, 0, 0}}, Case{engine::ForceMode::Acceleration, {4 * dt, 0, 0}}}) {
        Rigidbody* body = Piece({0, 0, 0});
        body->SetMass(2);
        body->SetUseGravity(false);
        body->AddForce({4, 0, 0}, c.mode);
        PhysicsSteps(1);
        EXPECT_TRUE(Near(body->velocity(), c.expected, 1e-4f)) << static_cast<int>(c.mode);
        engine::Destroy(body->gameObject());
        Frames(1, 0);
    }
}

}  // namespace
