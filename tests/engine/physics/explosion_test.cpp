// The explosion push that throws the broken ball apart.
#include <gmock/gmock.h>

#include "physics_fixture.h"

using engine::ForceMode;
using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;

namespace {

// Checks the velocity AddExplosionForce gives a body: its direction, its linear falloff, and the
// effect of mass, force mode and frozen bodies. Piece builds a small weightless body, the test
// pushes it, and the velocity is mostly read at once, as an impulse acts without a physics step.
// Only the Force mode has to wait for PhysicsSteps before it shows.
class Explosion : public testsupport::PhysicsTest {
protected:
    // Gravity is off so that the explosion is the only thing that changes the velocity. The mass
    // keeps its default, which the expected values take as 1.
    Rigidbody* Piece(const Vector3& position)
    {
        GameObject* go = GameObject::Create("piece");
        go->transform()->SetLocalPosition(position);
        go->AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
        Rigidbody* body = go->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        return body;
    }
};

TEST_F(Explosion, PushesAlongTheLineFromTheCentreFallingLinearlyToZeroAtTheRadius)
{
    struct Case {
        Vector3 position;
        Vector3 velocity;  // after an impulse of 5 from the origin, radius 10, mass 1
    };
    // The speed is 5 * (1 - distance / 10): at 2 units 5 * 0.8 = 4, at 8 units 1. The point (6, 8,
    // 0) is exactly 10 away and gets nothing. At 12 the formula would give -1, a pull towards the
    // centre, so it has to stop at zero.
    for (const Case& c : {Case{{2, 0, 0}, {4, 0, 0}}, Case{{0, -5, 0}, {0, -2.5f, 0}}, Case{{0, 0, 8}, {0, 0, 1}},
             Case{{6, 8, 0}, {0, 0, 0}}, Case{{0, 12, 0}, {0, 0, 0}}}) {
        Rigidbody* body = Piece(c.position);
        body->AddExplosionForce(5, {0, 0, 0}, 10);  // an impulse unless told otherwise
        EXPECT_TRUE(Near(body->velocity(), c.velocity)) << c.position.x << "," << c.position.y << "," << c.position.z;
        engine::Destroy(body->gameObject());
        Frames(1, 0);
    }
}

TEST_F(Explosion, UpwardModifierLowersTheApparentCentreSoBodiesAreLifted)
{
    Rigidbody* body = Piece({3, 0, 0});
    body->AddExplosionForce(5, {0, 0, 0}, 10, 3, ForceMode::Impulse);
    // Strength from the true distance (3 of 10), direction from (0, -3, 0).
    const Vector3 expected = glm::normalize(Vector3(3, 3, 0)) * 3.5f;
    // The speed of 3.5 is 5 * (1 - 0.3), about 2.47 on each of x and y. Measured from the lowered
    // centre, 4.24 away, it would be only about 2.88.
    EXPECT_TRUE(Near(body->velocity(), expected));
}

TEST_F(Explosion, AsAForceItIsSpreadOverTheNextStep)
{
    Rigidbody* body = Piece({2, 0, 0});
    body->AddExplosionForce(5, {0, 0, 0}, 10, 0, ForceMode::Force);
    // A force only adds up until the next step, so the velocity is still exactly zero here.
    EXPECT_EQ(body->velocity(), Vector3(0));
    PhysicsSteps(1);
    EXPECT_TRUE(Near(body->velocity(), {4 * engine::Time::fixedDeltaTime(), 0, 0}, 1e-4f));
}

TEST_F(Explosion, ZeroRadiusPushesWithFullForceAtAnyDistance)
{
    Rigidbody* body = Piece({100, 0, 0});
    // With a radius of zero the falloff would divide by zero, so it is left out and the full 5
    // arrives even 100 units away.
    body->AddExplosionForce(5, {0, 0, 0}, 0, 0, ForceMode::Impulse);
    EXPECT_TRUE(Near(body->velocity(), {5, 0, 0}));
}

TEST_F(Explosion, MassDividesAnImpulseAndFrozenBodiesIgnoreIt)
{
    Rigidbody* heavy = Piece({1, 0, 0});
    heavy->SetMass(4);
    Rigidbody* frozen = Piece({-1, 0, 0});
    frozen->SetIsKinematic(true);
    heavy->AddExplosionForce(5, {0, 0, 0}, 10, 0, ForceMode::Impulse);
    frozen->AddExplosionForce(5, {0, 0, 0}, 10, 0, ForceMode::Impulse);
    // At distance 1 the strength is 5 * 0.9 = 4.5, and the mass of 4 turns that into a speed of
    // 1.125.
    EXPECT_TRUE(Near(heavy->velocity(), {4.5f / 4, 0, 0}));
    EXPECT_EQ(frozen->velocity(), Vector3(0));
    // The steps show that the frozen body has not stored the push for later either.
    PhysicsSteps(3);
    EXPECT_EQ(frozen->transform()->Position(), Vector3(-1, 0, 0));
}

TEST_F(Explosion, BodyPlacedFromCodeExplodesFromItsNewPlace)
{
    // The broken ball is moved to where the ball died, then blown apart at once.
    GameObject* model = GameObject::Create("model");
    GameObject* go = GameObject::Create("piece", model);
    go->transform()->SetLocalPosition({0, 0.2f, 0});
    go->AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
    auto* body = go->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    PhysicsSteps(1);
    // The step before has placed the body at (0, 0.2, 0). Now only its parent moves and no step
    // follows, so the explosion itself must take the new place, (4, 3.2, 1). From there the
    // distance is about 1.02 and the speed about 4.49.
    model->transform()->SetPosition({4, 3, 1});
    body->AddExplosionForce(5, {4, 3, 0}, 10, 0, ForceMode::Impulse);
    const Vector3 away = Vector3(4, 3.2f, 1) - Vector3(4, 3, 0);
    EXPECT_TRUE(Near(body->velocity(), glm::normalize(away) * 5.0f * (1 - glm::length(away) / 10)));
}

}  // namespace
