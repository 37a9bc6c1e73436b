#include "game/tower/level_dump.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "game/tower/level_data_loader.h"
#include "game/tower/road_builder.h"

namespace Zorbel {

std::string LevelToJson(const LevelDatabase& db, const Level& level, int levelIndex)
{
    // Ordered, so the keys come out in the documented order.
    using Json = nlohmann::ordered_json;
    Json platforms = Json::array();
    for (const Level::LevelBytes& record : level.levelPlatformsData) {
        Json bytes = Json::array();
        for (uint8_t b : record.data) bytes.push_back(static_cast<int>(b));
        platforms.push_back(Json{{"data", std::move(bytes)},
                                 {"scale", {record.scale.x, record.scale.y, record.scale.z}},
                                 {"rotate", {record.rotate.x, record.rotate.y, record.rotate.z, record.rotate.w}}});
    }
    const Json out{{"levelIndex", levelIndex},
                   {"platformTypeId", level.levelPlatformTypeID},
                   {"elementsAmount", level.levelPlatformType ? level.levelPlatformType->elementsAmount : 0},
                   {"colorPreset", db.ColorPresetIndex(level)},
                   {"platforms", std::move(platforms)}};
    return out.dump();
}

std::string DumpLevelJson(const LevelDatabase& db, int levelIndex)
{
    return LevelToJson(db, db.GetRandomLevel(levelIndex), levelIndex);
}

std::string DumpLevelFromAssets(int levelIndex)
{
    LevelDatabase db = LoadLevelDatabase();
    db.Init();
    engine::GameObject* holder = nullptr;
    if (!RoadBuilder::Instance) {
        holder = engine::GameObject::Create("RoadBuilder");
        holder->AddComponent<RoadBuilder>()->ApplyRules(LoadRoadRules());
    }
    std::string json = DumpLevelJson(db, levelIndex);
    if (holder) {
        holder->SetParent(nullptr);
        engine::Destroy(holder);
    }
    return json;
}

}  // namespace Zorbel
