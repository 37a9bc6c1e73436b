#pragma once
// A clean engine and physics world per test, the world stepped by the frame loop.
#include <glm/gtc/epsilon.hpp>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/convex_hull_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/setup/engine_setup.h"
#include "support/engine_fixture.h"

namespace testsupport {

class PhysicsTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        engine::PhysicsWorld::Get().Reset();
        engine::InstallEngine({});
    }
    void TearDown() override
    {
        EngineTest::TearDown();
        engine::ShutdownEngine();
    }

    // Names of the objects whose colliders touch the sphere, in no particular order.
    static std::vector<std::string> Touching(
        const engine::Vector3& center, float radius = 0.1f, uint32_t mask = engine::Physics::kAllLayers)
    {
        std::vector<engine::Collider*> hits;
        engine::Physics::OverlapSphere(center, radius, hits, mask);
        std::vector<std::string> names;
        for (engine::Collider* c : hits) names.push_back(c->gameObject()->name());
        return names;
    }

    static engine::BoxCollider* Box(const std::string& name, const engine::Vector3& position,
        engine::GameObject* parent = nullptr, const engine::Vector3& size = {1, 1, 1})
    {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        go->transform()->SetLocalPosition(position);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        return box;
    }

    static bool Near(const engine::Vector3& a, const engine::Vector3& b, float eps = 1e-3f)
    {
        return glm::all(glm::epsilonEqual(a, b, eps));
    }

    // Advances the physics by whole fixed steps through the frame loop.
    static void PhysicsSteps(int steps)
    {
        for (int i = 0; i < steps; ++i) Frames(1, engine::Time::fixedDeltaTime());
    }
};

}  // namespace testsupport
