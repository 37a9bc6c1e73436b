#pragma once
// The generated level as one JSON object, for `zorbel --dump-level N`:
// {"levelIndex":N,"platformTypeId":T,"elementsAmount":K,"colorPreset":P,
//  "platforms":[{"data":[0,1,...],"scale":[x,y,z],"rotate":[x,y,z,w]}, ...]}
// with the platforms bottom first, exactly as GetRandomLevel made them.
#include <string>

#include "game/tower/level.h"
#include "game/tower/level_database.h"

namespace Zorbel {

// One line, no trailing newline. Builds the level through db.GetRandomLevel,
// so it needs RoadBuilder::Instance.
std::string DumpLevelJson(const LevelDatabase& db, int levelIndex);

// The JSON of a level already made.
std::string LevelToJson(const LevelDatabase& db, const Level& level, int levelIndex);

// All the command needs: loads the level database from the asset folder,
// uses the scene's generator or, when there is none, makes one with the rules
// from the asset folder (destroyed again at the end of the frame), builds the
// level with the shared random stream as it stands (seed it first for a
// repeatable dump) and returns the JSON.
std::string DumpLevelFromAssets(int levelIndex);

}  // namespace Zorbel
