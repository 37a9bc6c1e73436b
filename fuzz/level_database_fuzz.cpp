// level_database.json as a broken editor or a bad merge could leave it: any
// text goes to the loader's checks; a database they accept must give playable
// levels with the built-in generator rules.
#include <string>

#include "game/tower/level_data_loader.h"
#include "level_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Zorbel::RoadBuilder& builder = fuzzsupport::LevelGenerator();
    static const bool rulesSet = (builder.ApplyRules(Zorbel::BuiltInRoadRules()), true);
    (void)rulesSet;

    const std::string input = fuzzsupport::Text(data, size);
    Zorbel::LevelDatabase db;
    if (!Zorbel::ParseLevelDatabase(input, Zorbel::kLevelDatabaseFile, db)) return 0;
    db.Init();
    fuzzsupport::BuildAndCheckLevels(db, input);
    return 0;
}
