/*
 * Builds the tower from a level's records and keeps it moving. Init drops the old tower and takes
 * the new pool and level, SpawnPlatforms fills the window from the top, and each DestructPlatform
 * removes the head of the queue and adds one platform at the lower end. lastSpawnedPlatformIndex
 * links these steps: it is the index of the next record to bring in, and falls below zero when
 * none is left.
 */
#include "game/tower/level_controller.h"

#include <algorithm>
#include <string>

#include "app/extend_kelvo.h"
#include "app/game_app.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "game/tower/tower_resources.h"

namespace Zorbel {

// A clone copies only the editor references. Pool, level, queue and index start fresh, so it never
// breaks or recycles the platforms of the tower it was copied from.
LevelController::LevelController(const LevelController& other)
    : engine::Component(other)
    , platformsContainer(other.platformsContainer)
    , pillarTransform(other.pillarTransform)
{
}

void LevelController::RemapReferences(const engine::CloneMap& map)
{
    map.Remap(platformsContainer);
    map.Remap(pillarTransform);
}

Platform* LevelController::NextPlatform() const
{
    return platformsQueue.empty() ? nullptr : platformsQueue.front().Get();
}

void LevelController::Init(std::shared_ptr<PoolSimple> pool, Level newLevel)
{
    // The handles are dropped before their platforms are destroyed, so NextPlatform gives null
    // until the new spawn.
    platformsQueue.clear();
    engine::GameObject* container = platformsContainer.Get();
    if (container) ExtendKelvo::ClearChildren(container, true);
    // Spare copies of the previous run's pool never reached the container: release them too.
    if (platformPool && platformPool != pool)
        for (const auto& obj : platformPool->pooledObjects)
            if (engine::GameObject* o = obj.Get(); o && !o->IsDestroying()) GameApp::Destroy(o);
    platformPool = std::move(pool);
    level = std::move(newLevel);

    const float n = static_cast<float>(level.levelPlatformsData.size());
    if (engine::GameObject* pillar = pillarTransform.Get()) {
        pillar->transform()->SetLocalScale({1, n, 1});
        // Scale and height grow together, so the point of the column's mesh at local y = -1 stays
        // at -1 for any n: with 40 platforms, 39 - 40 = -1.
        pillar->transform()->SetLocalPosition({0, n - 1, 0});
    }
    // The queue never holds more than the window a run spawns; keep its room.
    platformsQueue.reserve(64);
}

void LevelController::SpawnPlatforms(int count)
{
    const int n = static_cast<int>(level.levelPlatformsData.size());
    lastSpawnedPlatformIndex = n - 1;
    // With 60 records and a count of 50 this spawns 59 down to 11, which is 49 platforms, and
    // leaves the index at 10.
    for (int i = n - 1; i > n - count && i >= 0; --i) SpawnAndInitializePlatform(i);
}

void LevelController::SpawnAndInitializePlatform(int index)
{
    const int n = static_cast<int>(level.levelPlatformsData.size());
    if (index < 0 || index >= n) {
        engine::Log::Error("LevelController: no platform record " + std::to_string(index));
        return;
    }
    engine::GameObject* obj = platformPool ? platformPool->GetPooledObject(PoolTake::Activate) : nullptr;
    Platform* platform = obj ? obj->GetComponent<Platform>() : nullptr;
    if (!platform) {
        engine::Log::Error("LevelController: the platform pool gave no platform for " + std::to_string(index));
        return;
    }
    obj->SetParent(platformsContainer.Get(), true);
    // Set after the parent, as a world position: index 10 stands at height 5.
    obj->transform()->SetPosition({0, static_cast<float>(index) * PLATFORM_POSITION_VALUE, 0});
    obj->SetActive(true);
    obj->SetName(std::to_string(index));

    // Runs from 0 at the bottom to just under 1 at the top: with 4 platforms the top one has 0.75,
    // a blend of three quarters startColor and one quarter endColor.
    const float t = static_cast<float>(index) / static_cast<float>(n);
    const LevelColorPreset* preset = level.levelColorPreset.get();
    const engine::Color start = preset ? preset->startColor : engine::Color::White();
    const engine::Color end = preset ? preset->endColor : engine::Color::White();
    const engine::Color color = engine::Lerp(end, start, std::clamp(t, 0.0f, 1.0f));

    const TowerResources* resources = TowerResources::Current();
    const Level::LevelBytes& record = level.levelPlatformsData[static_cast<size_t>(index)];
    platform->Init(index, record.data, color, t, resources ? resources->PlatformMaterialDefault() : nullptr,
        resources ? resources->PlatformMaterialObstacle() : nullptr);
    platformsQueue.emplace_back(platform);

    const engine::Vector3& scale = record.scale;
    // A scale of practically zero would make the platform vanish, so such a record leaves the
    // object's present scale as it is.
    if (scale.x * scale.x + scale.y * scale.y + scale.z * scale.z >= 1e-10f) obj->transform()->SetLocalScale(scale);
    obj->transform()->SetLocalRotation(record.rotate);
    --lastSpawnedPlatformIndex;
}

void LevelController::DestructPlatform(Platform* platform)
{
    if (!platform || platformsQueue.empty()) {
        engine::Log::Error("LevelController: DestructPlatform with no platform to break");
        return;
    }
    platform->DestructObject();
    // Removes the head whichever platform was passed, so passing another one would leave a broken
    // platform in the queue.
    platformsQueue.erase(platformsQueue.begin());
    if (lastSpawnedPlatformIndex >= 0) SpawnAndInitializePlatform(lastSpawnedPlatformIndex);
}

void LevelController::FixedUpdate()
{
    engine::GameObject* container = platformsContainer.Get();
    if (!container) return;
    const TowerResources* resources = TowerResources::Current();
    const float speed = resources ? resources->PlatformsRotationSpeed() : TowerResources::kDefaultRotationSpeed;
    container->transform()->Rotate({0, speed * engine::Time::fixedDeltaTime(), 0});
}

}  // namespace Zorbel
