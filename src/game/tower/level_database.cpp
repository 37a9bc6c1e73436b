/*
 * Links authored levels to the platform types they name, and makes playable levels on request. A
 * request takes a colour preset first, then has the scene's RoadBuilder lay out the platforms and
 * returns them in a new Level. A missing preset list or builder is logged and still yields a
 * level.
 */
#include "game/tower/level_database.h"

#include <string>

#include "app/exten_system.h"
#include "engine/core/log.h"
#include "game/tower/road_builder.h"

namespace Zorbel {

void LevelDatabase::Init()
{
    for (std::size_t i = 0; i < levels.size(); ++i) {
        Level& level = levels[i];
        const int id = level.levelPlatformTypeID;
        // The sign is tested before the cast, since -1 as a size_t would be a huge index. With
        // eight types, 0 to 7 pass and 8 is refused.
        if (id >= 0 && id < static_cast<int>(levelPlatformTypes.size())) {
            level.levelPlatformType = levelPlatformTypes[static_cast<std::size_t>(id)];
        } else {
            // Cleared so that no link from an earlier run stays behind; the loop goes on with the
            // remaining levels.
            level.levelPlatformType = nullptr;
            engine::Log::Error("LevelDatabase: authored level " + std::to_string(i) + " names platform type "
                + std::to_string(id) + ", but there are only " + std::to_string(levelPlatformTypes.size()));
        }
    }
}

Level LevelDatabase::GetRandomLevel(int index) const
{
    Level level;
    if (!levelColorPresets.empty()) {
        level.levelColorPreset = ExtenSystem::GetRandomItem(levelColorPresets);
    } else {
        // Plain white still shows the obstacles; better than no level at all.
        engine::Log::Error("LevelDatabase: no colour presets; level " + std::to_string(index) + " is drawn white");
        level.levelColorPreset = std::make_shared<const LevelColorPreset>();
    }

    RoadBuilder* builder = RoadBuilder::Instance.Get();
    if (!builder) {
        engine::Log::Error(
            "LevelDatabase: no RoadBuilder in the scene; level " + std::to_string(index) + " has no platforms");
        return level;
    }
    // The generator reuses its list on the next build, so the level takes a copy.
    const std::vector<Level::LevelBytes>& built = builder->BuildLevel(*this, level, index);
    level.levelPlatformsData.assign(built.begin(), built.end());
    return level;
}

int LevelDatabase::ColorPresetIndex(const Level& level) const
{
    for (std::size_t i = 0; i < levelColorPresets.size(); ++i)
        if (levelColorPresets[i] == level.levelColorPreset) return static_cast<int>(i);
    return -1;
}

}  // namespace Zorbel
