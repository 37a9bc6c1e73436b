#pragma once
// Loading the tower's editor data: the level database (platform types,
// colour presets, authored levels) and the generator's rule rows.
//
// Both files are checked when loaded. Anything that could make the generator
// hang or read out of range (an endless rule row, negative counts, no
// repeating rows, fewer than eight platform types, a type without segments)
// refuses the whole file: every problem is logged as an error naming the file,
// the entry and the field, and the built-in data is used instead, so the game
// always has levels to play.
#include <filesystem>
#include <string_view>

#include "game/tower/level_database.h"
#include "game/tower/road_rules.h"

namespace Zorbel {

// The file names inside the data folder.
inline constexpr std::string_view kLevelDatabaseFile = "level_database.json";
inline constexpr std::string_view kRoadBuilderFile = "road_builder.json";

// <asset root>/data.
std::filesystem::path LevelDataFolder();

// Parse and check JSON text; fileName only labels the messages. On refusal
// logs every problem and returns false, leaving `out` untouched.
bool ParseRoadRules(std::string_view text, std::string_view fileName, RoadRules& out);
bool ParseLevelDatabase(std::string_view text, std::string_view fileName, LevelDatabase& out);

// From a file; the built-in data when the file cannot be read or is refused.
RoadRules LoadRoadRules(const std::filesystem::path& file);
LevelDatabase LoadLevelDatabase(const std::filesystem::path& file);
// From the data folder.
RoadRules LoadRoadRules();
LevelDatabase LoadLevelDatabase();

// The database the game falls back on: eight ring types and twelve presets.
LevelDatabase BuiltInLevelDatabase();

}  // namespace Zorbel
