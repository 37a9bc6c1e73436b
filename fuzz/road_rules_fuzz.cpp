// road_builder.json as a broken editor or a bad merge could leave it: any text
// goes to the loader's checks; rules they accept must let the generator build
// every level quickly, from the first rows to deep into the repeating ones.
#include <string>

#include "game/tower/level_data_loader.h"
#include "level_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Zorbel::RoadBuilder& builder = fuzzsupport::LevelGenerator();
    static const Zorbel::LevelDatabase db = Zorbel::BuiltInLevelDatabase();

    const std::string input = fuzzsupport::Text(data, size);
    Zorbel::RoadRules rules;
    if (!Zorbel::ParseRoadRules(input, Zorbel::kRoadBuilderFile, rules)) return 0;
    builder.ApplyRules(rules);
    fuzzsupport::BuildAndCheckLevels(db, input);
    return 0;
}
