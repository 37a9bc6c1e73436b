#pragma once
// One rule row of the level generator: how long a level is and how its
// obstacles are spread. Rows are shared objects: the generator rewrites
// `length` of the repeating rows each time it uses one.
#include <cstdint>

namespace Road {

struct RoadSettings {
    int32_t length = 40;  // platforms in the level
    int32_t startEmpty = 5;  // obstacle-free platforms at the top
    int32_t sectorLenRandom = 5;  // a main stretch has 0 .. sectorLenRandom - 1 platforms
    int32_t fillMain = 10;  // obstacle chance per segment on a main stretch, percent
    int32_t fillSector = 50;  // obstacle chance per segment on a dense stretch, percent
    int32_t sectorLenMin = 6;  // a dense stretch has sectorLenMin ..
    int32_t sectorLenMax = 20;  //   sectorLenMax - 1 platforms

    bool operator==(const RoadSettings&) const = default;
};

}  // namespace Road
