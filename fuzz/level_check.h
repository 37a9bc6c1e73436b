#pragma once
// A scene with one level generator, and the checks every generated level must pass.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "fuzz_support.h"
#include "game/tower/level_database.h"
#include "game/tower/road_builder.h"

namespace fuzzsupport {

inline Zorbel::RoadBuilder& LevelGenerator()
{
    static Zorbel::RoadBuilder* builder = [] {
        QuietLog();
        ResetEngine();
        return engine::GameObject::Create("RoadBuilder")->AddComponent<Zorbel::RoadBuilder>();
    }();
    return *builder;
}

// Levels from the start, around the end of the first rows and well into the repeating ones.
inline constexpr int kLevelsToBuild[] = {0, 1, 2, 7, 49, 50, 51, 120, 401};

// Builds the levels above and checks each: platforms exist, every record has
// one byte per segment of the level's type, and every byte is 0 or 1.
inline void BuildAndCheckLevels(const Zorbel::LevelDatabase& db, const std::string& input)
{
    engine::Random::InitState(7);
    for (int index : kLevelsToBuild) {
        const Zorbel::Level level = db.GetRandomLevel(index);
        if (level.levelPlatformsData.empty()) Broken("a level without platforms", input);
        if (!level.levelPlatformType) Broken("a level without a platform type", input);
        const size_t segments = static_cast<size_t>(level.levelPlatformType->elementsAmount);
        for (const auto& platform : level.levelPlatformsData) {
            if (platform.data.size() != segments) Broken("a platform of the wrong segment count", input);
            for (uint8_t b : platform.data)
                if (b > 1) Broken("a segment byte other than 0 and 1", input);
        }
    }
}

}  // namespace fuzzsupport
