// Broken values from data files or bugs are refused with a log line; the world keeps working.
#include <cmath>
#include <gmock/gmock.h>
#include <limits>

#include "engine/core/log.h"
#include "physics_fixture.h"

using engine::GameObject;
using engine::LogLevel;
using engine::Vector3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

class PhysicsBadInput : public testsupport::PhysicsTest {
protected:
    static constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    static constexpr float kInf = std::numeric_limits<float>::infinity();
};

TEST_F(PhysicsBadInput, NonFiniteShapeValuesAreRefusedAndTheOldShapeStays)
{
    engine::LogCapture log;
    engine::BoxCollider* box = Box("box", {0, 0, 0});
    box->SetSize({kNaN, 1, 1});
    box->SetCenter({0, kInf, 0});
    auto* sphere = GameObject::Create("sphere")->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(kNaN);
    auto* hull = GameObject::Create("hull")->AddComponent<engine::ConvexHullCollider>();
    // One bad point refuses the whole list; the good first point is not kept either.
    hull->SetPoints({{0, 0, 0}, {kNaN, 0, 0}});
    // One warning for each refused call: size, center, radius and points.
    EXPECT_EQ(log.Count(LogLevel::Warning, "not a finite number"), 4);
    EXPECT_EQ(box->size(), Vector3(1));
    EXPECT_FLOAT_EQ(sphere->radius(), 0.5f);
    EXPECT_TRUE(hull->points().empty());
    // The box and the sphere both reach 0.5 from the origin, so 0.45 lies inside each. The hull
    // has no points and sits at the origin, out of reach of a 0.01 query.
    EXPECT_THAT(Touching({0.45f, 0, 0}, 0.01f), UnorderedElementsAre("box", "sphere"));
}

TEST_F(PhysicsBadInput, EmptyHullIsAPointAndZeroSizesStillWork)
{
    GameObject::Create("hull")->AddComponent<engine::ConvexHullCollider>();
    Box("flat", {5, 0, 0}, nullptr, {1, 0, 1});
    EXPECT_THAT(Touching({0, 0.05f, 0}), ElementsAre("hull"));
    EXPECT_THAT(Touching({5, 0.05f, 0}), ElementsAre("flat"));
    // The box has no height, so a query 0.05 above still touches it and one 0.2 above does not.
    EXPECT_THAT(Touching({5, 0.2f, 0}), IsEmpty());
}

TEST_F(PhysicsBadInput, NonFiniteBodyValuesAndQueriesAreRefused)
{
    engine::LogCapture log;
    auto* body = GameObject::Create("piece")->AddComponent<engine::Rigidbody>();
    body->SetMass(kNaN);
    body->SetVelocity({kInf, 0, 0});
    body->AddForce({kNaN, 0, 0}, engine::ForceMode::Impulse);
    body->AddExplosionForce(5, {kNaN, 0, 0}, 10);
    engine::Physics::SetGravity({0, kNaN, 0});
    std::vector<engine::Collider*> hits;
    // A refused query reports no hits and logs like the setters, which makes it the sixth warning
    // after mass, velocity, force, explosion and gravity.
    EXPECT_EQ(engine::Physics::OverlapSphere({0, 0, 0}, kNaN, hits), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning, "not a finite number"), 6);
    EXPECT_FLOAT_EQ(body->mass(), 1);
    EXPECT_EQ(body->velocity(), Vector3(0));
    EXPECT_EQ(engine::Physics::gravity(), engine::PhysicsWorld::DefaultGravity());
    // Stepping is the real test: a NaN that had got into the body or the gravity would spread to
    // the position.
    PhysicsSteps(5);
    const Vector3 p = body->transform()->Position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

}  // namespace
