#pragma once
// The generator's editor data as one value (what road_builder.json holds),
// and the limits a rule row must keep so that a build always finishes.
#include <string>
#include <vector>

#include "game/tower/road_settings.h"

namespace Zorbel {

struct RoadRules {
    float mRotateStep = -1.5f;  // degrees per platform down the tower
    std::vector<Road::RoadSettings> mRoadSetting;  // row k serves level indices 2k and 2k + 1
    std::vector<Road::RoadSettings> mRoadLoop;  // then one row per level, cyclically; never empty
};

// Longest level a row may ask for (length or empty start): keeps a typo from
// building a tower of millions of platforms.
constexpr int kMaxLevelLength = 1000;

struct RuleProblem {
    std::string field;  // "sectorLenMin"
    std::string message;  // "must be 0 or more, got -2"
};

// Everything wrong with one row. The repeating rows get their length
// rewritten on use, so checkLength is false for them.
std::vector<RuleProblem> CheckRoadRow(const Road::RoadSettings& row, bool checkLength);

// The part of those limits a build cannot do without: positive length, no
// negative or huge counts, and a pass that can add a platform. The generator
// checks it on every build so that rows set by code cannot hang it either.
bool CanBuildLevel(const Road::RoadSettings& row);

// The rules the game falls back on when its data file is refused.
RoadRules BuiltInRoadRules();

}  // namespace Zorbel
