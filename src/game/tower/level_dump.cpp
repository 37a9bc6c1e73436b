#include "game/tower/level_dump.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/game_object.h"
#include "game/tower/level_data_loader.h"
#include "game/tower/road_builder.h"

namespace Zorbel {
namespace {

// The shortest decimal that reads back as the same float: 0.92 rather than
// 0.9200000166893005 (the JSON library would print the float widened to double).
double Short(float value)
{
    char text[32];
#if defined(__cpp_lib_to_chars)
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::strtod(std::string(text, result.ptr).c_str(), nullptr);
#else
    // A C++ library without floating-point to_chars (the browser build's):
    // the fewest significant digits that read back as the same float.
    for (int digits = 1; digits < 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) return std::strtod(text, nullptr);
    }
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return std::strtod(text, nullptr);
#endif
}

}  // namespace

std::string LevelToJson(const LevelDatabase& db, const Level& level, int levelIndex)
{
    // Ordered, so the keys come out in the documented order.
    using Json = nlohmann::ordered_json;
    Json platforms = Json::array();
    for (const Level::LevelBytes& record : level.levelPlatformsData) {
        Json bytes = Json::array();
        for (uint8_t b : record.data) bytes.push_back(static_cast<int>(b));
        platforms.push_back(Json{{"data", std::move(bytes)},
            {"scale", {Short(record.scale.x), Short(record.scale.y), Short(record.scale.z)}},
            {"rotate",
                {Short(record.rotate.x), Short(record.rotate.y), Short(record.rotate.z), Short(record.rotate.w)}}});
    }
    const Json out{{"levelIndex", levelIndex}, {"platformTypeId", level.levelPlatformTypeID},
        {"elementsAmount", level.levelPlatformType ? level.levelPlatformType->elementsAmount : 0},
        {"colorPreset", db.ColorPresetIndex(level)}, {"platforms", std::move(platforms)}};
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
