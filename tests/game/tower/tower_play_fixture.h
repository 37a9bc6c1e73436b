#pragma once
// A tower on a clean engine: tweens and physics wired into the frame loop as
// the game runs them, a small hand-made ring template (box segments evenly
// around the axis), a recording stand-in for the game resources, and level
// records built from chosen bytes.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "game/tower/level.h"
#include "game/tower/level_controller.h"
#include "game/tower/platform.h"
#include "game/tower/pool_simple.h"
#include "game/tower/tower_resources.h"
#include "support/app_fixture.h"

namespace towertest {

// Materials and a turning speed as the registry would give them; break sounds are recorded.
class RecordingResources : public Zorbel::TowerResources {
public:
    engine::MaterialPtr defaultMaterial = std::make_shared<engine::Material>("Default");
    engine::MaterialPtr obstacleMaterial = std::make_shared<engine::Material>("Obstacle");
    float speed = 60.0f;
    mutable std::vector<float> pitches;

    engine::MaterialPtr PlatformMaterialDefault() const override { return defaultMaterial; }
    engine::MaterialPtr PlatformMaterialObstacle() const override { return obstacleMaterial; }
    float PlatformsRotationSpeed() const override { return speed; }
    void PlayDestructSound(float pitchValue) const override { pitches.push_back(pitchValue); }
};

class TowerPlayTest : public testsupport::AppTest {
protected:
    static constexpr float kStep = 0.02f;

    void SetUp() override
    {
        AppTest::SetUp();
        engine::Log::SetStderrEnabled(false);
        engine::PhysicsWorld::Get().Reset();
        engine::Random::InitState(7);
        Zorbel::TowerResources::SetCurrent(&resources);
    }
    void TearDown() override
    {
        Zorbel::TowerResources::SetCurrent(nullptr);
        AppTest::TearDown();
        engine::PhysicsWorld::Get().Reset();
        engine::Log::SetStderrEnabled(true);
    }

    // A ring of `parts` box segments of radius 1 around its origin, each with a
    // collider and a renderer, kept inactive as a template.
    static engine::GameObject* MakeRingTemplate(int parts = 8)
    {
        engine::GameObject* holder = engine::GameObject::Create("Templates");
        holder->SetActive(false);
        engine::GameObject* root = engine::GameObject::Create("Ring", holder);
        auto* platform = root->AddComponent<Zorbel::Platform>();
        const engine::MeshPtr mesh = engine::MeshBuilders::Box({0.5f, 0.2f, 0.5f});
        for (int i = 0; i < parts; ++i) {
            engine::GameObject* part = engine::GameObject::Create("Part" + std::to_string(i), root);
            const float a = glm::radians(360.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(parts));
            part->transform()->SetLocalPosition({std::sin(a), 0, std::cos(a)});
            part->transform()->SetLocalEulerAngles({0, glm::degrees(a), 0});
            part->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.2f, 0.5f});
            part->AddComponent<engine::MeshRenderer>(mesh, nullptr);
            platform->platformParts.emplace_back(part);
        }
        return root;
    }

    // n platforms whose bytes are all `fill`, except those listed in `custom`.
    static Zorbel::Level MakeLevel(int n, int parts = 8, uint8_t fill = 0)
    {
        Zorbel::Level level;
        auto preset = std::make_shared<Zorbel::LevelColorPreset>();
        preset->startColor = {1, 0, 0, 1};
        preset->endColor = {0, 0, 1, 0.5f};
        level.levelColorPreset = preset;
        for (int i = 0; i < n; ++i) {
            Zorbel::ByteArray bytes(static_cast<size_t>(parts));
            for (auto& b : bytes) b = fill;
            level.levelPlatformsData.emplace_back(bytes);
            level.levelPlatformsData.back().rotate = engine::Quaternion(1, 0, 0, 0);
        }
        return level;
    }

    // A scene with a tower: container, pillar and controller.
    void MakeTower()
    {
        container = engine::GameObject::Create("Platforms");
        pillar = engine::GameObject::Create("Pillar");
        controller = engine::GameObject::Create("Level")->AddComponent<Zorbel::LevelController>();
        controller->platformsContainer = container;
        controller->pillarTransform = pillar;
    }

    void StartLevel(const Zorbel::Level& level, int poolSize = 50)
    {
        auto pool = std::make_shared<Zorbel::PoolSimple>("Platform", ringTemplate, poolSize, true, nullptr);
        controller->Init(pool, level);
        controller->SpawnPlatforms(50);
    }

    // Physics steps of 0.02 s, one per frame.
    static void Steps(int n) { Frames(n, kStep); }

    RecordingResources resources;
    engine::GameObject* ringTemplate = nullptr;
    engine::GameObject* container = nullptr;
    engine::GameObject* pillar = nullptr;
    Zorbel::LevelController* controller = nullptr;
};

}  // namespace towertest
