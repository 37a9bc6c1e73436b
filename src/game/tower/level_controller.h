#pragma once
// The tower of one level run: it stacks the level's platforms 0.5 apart from
// the bottom (platform i at height 0.5 i), keeps only a window of the topmost
// ones alive, hands the ball the next platform in its way, removes a platform
// when the ball breaks it and brings in the next one from below, and turns the
// whole tower at a constant rate every physics step.
//
// Platforms come from a pool made by the game screen for every run, so play
// copies nothing while a broken platform is free again (one second after its
// break). The queue holds the live platforms topmost first, always consecutive
// indices in descending order.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "game/tower/level.h"
#include "game/tower/platform.h"
#include "game/tower/pool_simple.h"

namespace Zorbel {

class LevelController : public engine::Component {
public:
    static constexpr float PLATFORM_POSITION_VALUE = 0.5f;

    // Editor data: the object that turns (parent of every platform) and the
    // central column, which is not under it.
    engine::Handle<engine::GameObject> platformsContainer;
    engine::Handle<engine::GameObject> pillarTransform;

    std::shared_ptr<PoolSimple> platformPool;
    Level level;
    int lastSpawnedPlatformIndex = -1;
    std::vector<engine::Handle<Platform>> platformsQueue;

    LevelController() = default;
    LevelController(const LevelController& other);
    std::unique_ptr<engine::Component> CloneComponent() const override { return CloneAs(*this); }
    void RemapReferences(const engine::CloneMap& map) override;

    // The next platform the ball will meet (the queue's head), or null.
    Platform* NextPlatform() const;
    int PlatformsQueueCount() const { return static_cast<int>(platformsQueue.size()); }

    // Clears the previous tower (its platforms are destroyed whatever state
    // they are in, and so are the previous pool's spare copies) and stretches
    // the column to the level. The spin angle stays.
    void Init(std::shared_ptr<PoolSimple> platformPool, Level level);
    // Brings in the top min(n, count - 1) platforms, topmost first.
    void SpawnPlatforms(int count);
    void SpawnAndInitializePlatform(int index);
    // Breaks the platform and removes the queue's head (callers pass NextPlatform),
    // then brings in the next platform below the live window, if any is left.
    void DestructPlatform(Platform* platform);

    // The spin.
    void FixedUpdate() override;
};

}  // namespace Zorbel
