#include "game/tower/road_rules.h"

namespace Zorbel {
namespace {

void CheckCount(std::vector<RuleProblem>& problems, const char* field, int value, int minimum)
{
    if (value < minimum)
        problems.push_back({field, "must be " + std::to_string(minimum) + " or more, got " + std::to_string(value)});
    else if (value > kMaxLevelLength)
        problems.push_back(
            {field, "must be at most " + std::to_string(kMaxLevelLength) + ", got " + std::to_string(value)});
}

void CheckPercent(std::vector<RuleProblem>& problems, const char* field, int value)
{
    if (value < 0 || value > 100)
        problems.push_back({field, "is a percentage and must lie in 0..100, got " + std::to_string(value)});
}

// The largest dense stretch the draw in [sectorLenMin, sectorLenMax) can
// give; the draw returns sectorLenMin when the range is empty.
int LongestDenseStretch(const Road::RoadSettings& row)
{
    return row.sectorLenMax <= row.sectorLenMin ? row.sectorLenMin : row.sectorLenMax - 1;
}

}  // namespace

std::vector<RuleProblem> CheckRoadRow(const Road::RoadSettings& row, bool checkLength)
{
    std::vector<RuleProblem> problems;
    if (checkLength) CheckCount(problems, "length", row.length, 1);
    CheckCount(problems, "startEmpty", row.startEmpty, 0);
    CheckCount(problems, "sectorLenRandom", row.sectorLenRandom, 0);
    CheckCount(problems, "sectorLenMin", row.sectorLenMin, 0);
    CheckCount(problems, "sectorLenMax", row.sectorLenMax, 0);
    CheckPercent(problems, "fillMain", row.fillMain);
    CheckPercent(problems, "fillSector", row.fillSector);
    if (row.sectorLenMax < row.sectorLenMin)
        problems.push_back({"sectorLenMax",
            "must not be below sectorLenMin (" + std::to_string(row.sectorLenMin) + "), got "
                + std::to_string(row.sectorLenMax)});
    // Each pass of the build adds a main stretch and a dense stretch; if both
    // can only be empty the level never fills up.
    if (row.sectorLenRandom <= 1 && row.sectorLenMin >= 0 && LongestDenseStretch(row) < 1)
        problems.push_back({"sectorLenRandom",
            "is " + std::to_string(row.sectorLenRandom) + " and the dense stretch (sectorLenMin "
                + std::to_string(row.sectorLenMin) + ", sectorLenMax " + std::to_string(row.sectorLenMax)
                + ") can only be empty, so the level would never fill"});
    return problems;
}

bool CanBuildLevel(const Road::RoadSettings& row)
{
    const auto inRange = [](int v, int minimum) { return v >= minimum && v <= kMaxLevelLength; };
    return inRange(row.length, 1) && inRange(row.startEmpty, 0) && row.sectorLenRandom >= 0 && row.sectorLenMin >= 0
        && (row.sectorLenRandom >= 2 || LongestDenseStretch(row) >= 1);
}

RoadRules BuiltInRoadRules()
{
    // The same curve as the shipped road_builder.json: six short levels,
    // then the repeating rows from 100 platforms up to 200.
    RoadRules rules;
    rules.mRotateStep = -1.5f;
    //                    length empty rnd main sector min max
    rules.mRoadSetting = {{30, 6, 8, 0, 25, 3, 7}, {50, 5, 7, 5, 32, 4, 10}, {75, 5, 6, 8, 40, 5, 14}};
    rules.mRoadLoop = {{100, 5, 6, 8, 40, 5, 14}, {100, 4, 5, 10, 45, 6, 16}, {100, 4, 5, 10, 50, 6, 20},
        {100, 4, 4, 12, 55, 8, 20}, {100, 5, 8, 5, 40, 4, 12}, {100, 3, 3, 15, 55, 8, 18}, {100, 4, 6, 10, 50, 6, 16},
        {100, 3, 4, 15, 60, 10, 24}, {100, 3, 4, 12, 65, 6, 14}, {100, 5, 7, 8, 45, 5, 14}};
    return rules;
}

}  // namespace Zorbel
