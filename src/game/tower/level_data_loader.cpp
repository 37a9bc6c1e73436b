/*
 * Turns the two JSON data files into generator rules and a level database, with built-in values to
 * fall back on. The Load functions read a file's text and pass it to a Parse function, which fills
 * a fresh object through the Read helpers while a Checker logs and counts the problems. A file is
 * taken whole or not at all: one problem is enough to keep the caller's object unchanged. Reading
 * goes on after most problems, so one load can report many mistakes. Unknown fields only bring a
 * warning.
 */
#include "game/tower/level_data_loader.h"

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/exten_system.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace Zorbel {
namespace {

using Json = nlohmann::json;

// Indices the generator picks from level 50 on need at least this many types.
constexpr std::size_t kMinPlatformTypes = 8;
// Upper limit for a type's elementsAmount in the data file: 64 is accepted, 65 is refused.
constexpr int kMaxSegments = 64;

// Collects the problems of one file; each message names the file and the entry.
class Checker {
public:
    explicit Checker(std::string_view file)
        : file_(file)
    {
    }

    // Logs and counts but does not stop the reading. The count alone decides through Ok whether
    // the file is used, so every fault that must refuse a file has to go through here.
    void Problem(const std::string& where, const std::string& message)
    {
        ++problems_;
        engine::Log::Error("level data: " + file_ + ": " + where + " " + message);
    }
    // Leaves the count alone, so a file with nothing but warnings is still accepted.
    void Warn(const std::string& where, const std::string& message)
    {
        engine::Log::Warning("level data: " + file_ + ": " + where + " " + message);
    }
    bool Ok() const { return problems_ == 0; }
    // The closing line of a refused file.
    void Refuse(const std::string& fallback) const
    {
        engine::Log::Error("level data: " + file_ + " refused (" + std::to_string(problems_)
            + (problems_ == 1 ? " problem" : " problems") + "); using " + fallback);
    }

    // Members that are not in `known` are probably typos: say so, but go on.
    void WarnUnknown(const Json& object, const std::string& where, std::initializer_list<std::string_view> known)
    {
        // An empty `where` stands for the root object, whose fields are named without a prefix.
        // The "note" name in the callers' lists lets authors leave remarks in the data without a
        // warning.
        for (const auto& [key, value] : object.items()) {
            bool found = false;
            for (std::string_view k : known) found = found || key == k;
            if (found) continue;
            const std::string name = "\"" + key + "\"";
            Warn(where.empty() ? name : where + ": " + name, "is not a known field; ignored");
        }
    }

    // An optional whole number; keeps `out` (the default) when absent.
    void ReadInt(const Json& object, const std::string& where, const char* field, int32_t& out)
    {
        const auto it = object.find(field);
        if (it == object.end()) return;
        const std::string name = Join(where, field);
        // The JSON type decides, not the value: 5 passes, while 5.0 is stored as a floating-point
        // number and is refused.
        if (!it->is_number_integer()) {
            Problem(name, "must be a whole number, got " + it->dump());
            return;
        }
        constexpr auto kIntMax = static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
        // Large unsigned values are caught before the signed read below, where one past the 64-bit
        // signed range would wrap to a negative number. 3000000000 stops here; -3000000000 is left
        // to the range check.
        if (it->is_number_unsigned() && it->get<uint64_t>() > kIntMax) {
            Problem(name, "is too large, got " + it->dump());
            return;
        }
        const int64_t v = it->get<int64_t>();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
            Problem(name, "is out of range, got " + it->dump());
            return;
        }
        out = static_cast<int32_t>(v);
    }

    void ReadFloat(const Json& object, const std::string& where, const char* field, float& out)
    {
        // An absent field keeps the caller's default without a message; a field of the wrong type
        // also keeps it, but counts as a problem. ReadString and ReadColor follow the same rule.
        const auto it = object.find(field);
        if (it == object.end()) return;
        if (!it->is_number() || !std::isfinite(it->get<double>())) {
            Problem(Join(where, field), "must be a number, got " + it->dump());
            return;
        }
        out = it->get<float>();
    }

    void ReadString(const Json& object, const std::string& where, const char* field, std::string& out)
    {
        const auto it = object.find(field);
        if (it == object.end()) return;
        if (!it->is_string()) {
            Problem(Join(where, field), "must be a text, got " + it->dump());
            return;
        }
        out = it->get<std::string>();
    }

    // "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1.
    void ReadColor(const Json& object, const std::string& where, const char* field, engine::Color& out)
    {
        const auto it = object.find(field);
        if (it == object.end()) return;
        const std::string name = Join(where, field);
        if (it->is_string()) {
            const std::string text = it->get<std::string>();
            // The length is tested first, so text[0] exists when it is read, and the search starts
            // after the '#'. Only hex digits get past this, so the conversion below cannot throw,
            // and eight of them just fill 32 bits.
            const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#'
                && text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
            if (!shaped) {
                Problem(name, "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + it->dump());
                return;
            }
            uint32_t packed = static_cast<uint32_t>(std::stoul(text.substr(1), nullptr, 16));
            // Six digits carry no alpha, so the colour is moved up one byte and made opaque:
            // "#FF8000" becomes 0xFF8000FF, the same layout eight digits give directly.
            if (text.size() == 7) packed = (packed << 8) | 0xFFu;
            out = ExtenSystem::toColor(packed);
            return;
        }
        if (it->is_array() && (it->size() == 3 || it->size() == 4)) {
            // Alpha starts at 1, so a list of three channels gives an opaque colour.
            float c[4] = {0, 0, 0, 1};
            for (std::size_t i = 0; i < it->size(); ++i) {
                const Json& v = (*it)[i];
                // The range is tested on the double, before narrowing to float. One bad channel
                // rejects the whole colour, and `out` keeps its default because it is written only
                // after the loop.
                if (!v.is_number() || v.get<double>() < 0.0 || v.get<double>() > 1.0) {
                    Problem(name, "channels must be numbers in 0..1, got " + it->dump());
                    return;
                }
                c[i] = v.get<float>();
            }
            out = {c[0], c[1], c[2], c[3]};
            return;
        }
        Problem(name, "must be a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a], got " + it->dump());
    }

    // An optional list of numbers of a fixed size.
    bool ReadFloats(const Json& object, const std::string& where, const char* field, float* out, std::size_t count)
    {
        const auto it = object.find(field);
        if (it == object.end()) return false;
        // The loop runs only while ok holds, so a list of the wrong length is never indexed.
        bool ok = it->is_array() && it->size() == count;
        for (std::size_t i = 0; ok && i < count; ++i) ok = (*it)[i].is_number();
        if (!ok) {
            Problem(Join(where, field), "must be a list of " + std::to_string(count) + " numbers, got " + it->dump());
            return false;
        }
        for (std::size_t i = 0; i < count; ++i) out[i] = (*it)[i].get<float>();
        return true;
    }

    // Join("", "levels") gives "levels", and Join("levels[2]", "levelColorPreset") gives
    // "levels[2].levelColorPreset".
    static std::string Join(const std::string& where, const char* field)
    {
        return where.empty() ? std::string(field) : where + "." + field;
    }

private:
    std::string file_;
    int problems_ = 0;
};

// Requires an object at the root, because the readers that follow look fields up by name. The
// parser reports bad input by throwing; the exception ends here and becomes a problem of the file.
bool ParseJson(std::string_view text, Checker& checker, Json& out)
{
    try {
        out = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {  // bad syntax, or a number out of range
        checker.Problem("(whole file)", std::string("is not valid JSON: ") + e.what());
        return false;
    }
    if (!out.is_object()) {
        checker.Problem("(whole file)", "must be a JSON object, got " + std::string(out.type_name()));
        return false;
    }
    return true;
}

// The list under `field`, or null with a problem when it is not a list.
const Json* ReadList(const Json& root, const char* field, bool required, Checker& checker)
{
    // The returned pointer leads into `root`, so it is valid only while that document lives
    // unchanged. Null covers both an absent and a malformed list; the checker has recorded
    // whichever of them counts as a problem.
    const auto it = root.find(field);
    if (it == root.end()) {
        if (required) checker.Problem(field, "is missing");
        return nullptr;
    }
    if (!it->is_array()) {
        checker.Problem(field, "must be a list, got " + std::string(it->type_name()));
        return nullptr;
    }
    return &*it;
}

// A null list gives no rows. An entry that is not an object is skipped, while a row that breaks a
// rule is still added; in both cases the recorded problem keeps the rows from being used.
std::vector<Road::RoadSettings> ReadRows(const Json* list, const char* field, bool checkLength, Checker& checker)
{
    std::vector<Road::RoadSettings> rows;
    if (!list) return rows;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        const std::string where = std::string(field) + "[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            checker.Problem(where, "must be an object, got " + std::string(entry.type_name()));
            continue;
        }
        checker.WarnUnknown(entry, where,
            {"length", "startEmpty", "sectorLenRandom", "fillMain", "fillSector", "sectorLenMin", "sectorLenMax",
                "note"});
        Road::RoadSettings row;  // absent fields keep the defaults of a new row
        checker.ReadInt(entry, where, "length", row.length);
        checker.ReadInt(entry, where, "startEmpty", row.startEmpty);
        checker.ReadInt(entry, where, "sectorLenRandom", row.sectorLenRandom);
        checker.ReadInt(entry, where, "fillMain", row.fillMain);
        checker.ReadInt(entry, where, "fillSector", row.fillSector);
        checker.ReadInt(entry, where, "sectorLenMin", row.sectorLenMin);
        checker.ReadInt(entry, where, "sectorLenMax", row.sectorLenMax);
        // The row rules are checked after all fields are read, so they see the defaults of absent
        // fields as well. Each broken rule is reported under its own field, such as
        // "mRoadLoop[0].fillMain".
        for (const RuleProblem& p : CheckRoadRow(row, checkLength)) checker.Problem(where + "." + p.field, p.message);
        rows.push_back(row);
    }
    return rows;
}

std::string ReadFile(const std::filesystem::path& file, bool& ok)
{
    // Binary mode passes the bytes on unchanged. `ok` tells only whether the file could be opened:
    // an empty file counts as readable and is refused later, by the JSON parser.
    std::ifstream in(file, std::ios::binary);
    ok = static_cast<bool>(in);
    if (!ok) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::shared_ptr<const LevelPlatformType> MakeType(std::string name, int segments)
{
    auto type = std::make_shared<LevelPlatformType>();
    // The path must be built before the name is moved away on the next line. "Ring8" gives
    // "Tower/Platforms/Ring8".
    type->templateObject = "Tower/Platforms/" + name;
    type->name = std::move(name);
    type->elementsAmount = segments;
    return type;
}

std::shared_ptr<const LevelColorPreset> MakePreset(
    std::string name, uint32_t start, uint32_t end, uint32_t cameraStart, uint32_t cameraEnd)
{
    auto preset = std::make_shared<LevelColorPreset>();
    preset->name = std::move(name);
    // The table is written as 0xRRGGBB; opaque.
    preset->startColor = ExtenSystem::toColor((start << 8) | 0xFFu);
    // Shifting by a byte makes room for the alpha: 0xFFB86B becomes 0xFFB86BFF.
    preset->endColor = ExtenSystem::toColor((end << 8) | 0xFFu);
    preset->cameraStartColor = ExtenSystem::toColor((cameraStart << 8) | 0xFFu);
    preset->cameraEndColor = ExtenSystem::toColor((cameraEnd << 8) | 0xFFu);
    return preset;
}

}  // namespace

std::filesystem::path LevelDataFolder() { return std::filesystem::path(engine::Resources::AssetRoot()) / "data"; }

// Fills a local object and moves it to `out` only when the checker is content, so on false the
// caller still has the rules it passed in. LoadRoadRules depends on this.
bool ParseRoadRules(std::string_view text, std::string_view fileName, RoadRules& out)
{
    Checker checker(fileName);
    Json root;
    if (ParseJson(text, checker, root)) {
        checker.WarnUnknown(root, "", {"mRotateStep", "mRoadSetting", "mRoadLoop", "note"});
        RoadRules rules;
        checker.ReadFloat(root, "", "mRotateStep", rules.mRotateStep);
        // The fixed rows are optional: without them the list stays empty and no problem is
        // recorded. The repeating rows below are required.
        rules.mRoadSetting = ReadRows(ReadList(root, "mRoadSetting", false, checker), "mRoadSetting", true, checker);
        const Json* loop = ReadList(root, "mRoadLoop", true, checker);
        // The repeating rows get their length from the level index, so theirs is not checked.
        rules.mRoadLoop = ReadRows(loop, "mRoadLoop", false, checker);
        // A missing or malformed list has been reported by ReadList already, so only a list that
        // exists and is empty gets this message.
        if (loop && loop->empty())
            checker.Problem("mRoadLoop", "must hold at least one row: every level past mRoadSetting uses it");
        if (checker.Ok()) {
            out = std::move(rules);
            return true;
        }
    }
    checker.Refuse("the built-in generator rules");
    return false;
}

namespace {

void ReadPlatformTypes(const Json& root, Checker& checker, LevelDatabase& db)
{
    const Json* types = ReadList(root, "levelPlatformTypes", true, checker);
    if (!types) return;
    for (std::size_t i = 0; i < types->size(); ++i) {
        const Json& entry = (*types)[i];
        // The entry is first named by its position; once its name is known, that is added, as in
        // "levelPlatformTypes[0] (Ring8)", so later messages are easier to match to the data.
        std::string where = "levelPlatformTypes[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            checker.Problem(where, "must be an object, got " + std::string(entry.type_name()));
            continue;
        }
        auto type = std::make_shared<LevelPlatformType>();
        checker.ReadString(entry, where, "name", type->name);
        if (!type->name.empty()) where += " (" + type->name + ")";
        checker.WarnUnknown(entry, where, {"name", "elementsAmount", "templateObject", "note"});
        // The struct's own default is 0; -1 replaces it as a value no valid entry has. A field of
        // the wrong type leaves it there, so such an entry gets the type message and the range
        // message too.
        type->elementsAmount = -1;
        checker.ReadInt(entry, where, "elementsAmount", type->elementsAmount);
        if (!entry.contains("elementsAmount"))
            checker.Problem(where + ".elementsAmount", "is missing");
        else if (type->elementsAmount < 1 || type->elementsAmount > kMaxSegments)
            checker.Problem(where + ".elementsAmount",
                "must be 1 to " + std::to_string(kMaxSegments) + " segments, got "
                    + std::to_string(type->elementsAmount));
        checker.ReadString(entry, where, "templateObject", type->templateObject);
        if (type->templateObject.empty()) checker.Problem(where + ".templateObject", "must name the platform template");
        db.levelPlatformTypes.push_back(std::move(type));
    }
    // Counts the entries of the list, not the types accepted, so a skipped entry does not bring
    // this message as well.
    if (types->size() < kMinPlatformTypes)
        checker.Problem("levelPlatformTypes",
            "needs at least " + std::to_string(kMinPlatformTypes)
                + " types (types 2, 3, 5, 6 and 7 are used from level 50 on), got " + std::to_string(types->size()));
}

void ReadColorPresets(const Json& root, Checker& checker, LevelDatabase& db)
{
    const Json* presets = ReadList(root, "levelColorPresets", true, checker);
    if (!presets) return;
    for (std::size_t i = 0; i < presets->size(); ++i) {
        const Json& entry = (*presets)[i];
        std::string where = "levelColorPresets[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            checker.Problem(where, "must be an object, got " + std::string(entry.type_name()));
            continue;
        }
        auto preset = std::make_shared<LevelColorPreset>();
        checker.ReadString(entry, where, "name", preset->name);
        if (!preset->name.empty()) where += " (" + preset->name + ")";
        checker.WarnUnknown(
            entry, where, {"name", "startColor", "endColor", "cameraStartColor", "cameraEndColor", "note"});
        // The colours are optional: one that is absent stays white, the default of a new preset.
        checker.ReadColor(entry, where, "startColor", preset->startColor);
        checker.ReadColor(entry, where, "endColor", preset->endColor);
        checker.ReadColor(entry, where, "cameraStartColor", preset->cameraStartColor);
        checker.ReadColor(entry, where, "cameraEndColor", preset->cameraEndColor);
        db.levelColorPresets.push_back(std::move(preset));
    }
    if (presets->empty()) checker.Problem("levelColorPresets", "needs at least one preset");
}

// One platform record of a hand-made level: its segment bytes (0 or 1), and
// an optional scale and rotation. False when the record is refused.
bool ReadPlatformRecord(const Json& record, const std::string& at, Checker& checker, Level::LevelBytes& platform)
{
    // find is called only on an object; for anything else the first test below ends the condition
    // before the iterator is looked at.
    const auto bytes = record.is_object() ? record.find("data") : record.end();
    if (!record.is_object() || bytes == record.end() || !bytes->is_array()) {
        checker.Problem(at, "needs a \"data\" list of 0 and 1");
        return false;
    }
    ByteArray array(bytes->size());
    for (std::size_t k = 0; k < bytes->size(); ++k) {
        const Json& b = (*bytes)[k];
        // Compared as JSON values, so true and "1" are refused, although a loose reading could
        // take them for 1.
        if (b != 0 && b != 1) {
            checker.Problem(at + ".data[" + std::to_string(k) + "]", "must be 0 or 1, got " + b.dump());
            // One message per record is enough. The record is still handed back with the remaining
            // bytes at zero, but the counted problem refuses the whole file.
            break;
        }
        array[k] = b.get<uint8_t>();
    }
    // The record shares this array instead of copying it. It starts with the default scale and
    // rotation, which the two optional lists below replace.
    platform = Level::LevelBytes(std::move(array));
    float s[3];
    if (checker.ReadFloats(record, at, "scale", s, 3)) platform.scale = {s[0], s[1], s[2]};
    float q[4];
    // The file puts the fourth component last and the engine's quaternion takes it first: [0, 0,
    // 0, 1] in the file becomes {1, 0, 0, 0}.
    if (checker.ReadFloats(record, at, "rotate", q, 4)) platform.rotate = {q[3], q[0], q[1], q[2]};
    return true;
}

void ReadLevel(const Json& entry, const std::string& where, Checker& checker, LevelDatabase& db)
{
    checker.WarnUnknown(entry, where, {"levelPlatformTypeID", "levelColorPreset", "levelPlatformsData", "note"});
    Level level;
    checker.ReadInt(entry, where, "levelPlatformTypeID", level.levelPlatformTypeID);
    // The type number is checked against the types read so far, so ReadPlatformTypes must have
    // run; the same holds for the presets further down. An absent number keeps the default 0,
    // which is valid whenever there is a type.
    const int typeCount = static_cast<int>(db.levelPlatformTypes.size());
    if (level.levelPlatformTypeID < 0 || level.levelPlatformTypeID >= typeCount)
        checker.Problem(where + ".levelPlatformTypeID",
            "must name one of the " + std::to_string(typeCount) + " types, got "
                + std::to_string(level.levelPlatformTypeID));
    // Starts out of range so that an absent preset can be told from preset 0. Absent leaves the
    // level's preset null with no problem; a number outside the list is reported.
    int32_t preset = -1;
    checker.ReadInt(entry, where, "levelColorPreset", preset);
    if (preset >= 0 && preset < static_cast<int>(db.levelColorPresets.size()))
        level.levelColorPreset = db.levelColorPresets[static_cast<std::size_t>(preset)];
    else if (entry.contains("levelColorPreset"))
        checker.Problem(where + ".levelColorPreset", "must name one of the presets, got " + std::to_string(preset));
    if (const Json* platforms = ReadList(entry, "levelPlatformsData", false, checker)) {
        for (std::size_t p = 0; p < platforms->size(); ++p) {
            // An empty placeholder, since LevelBytes has no default constructor;
            // ReadPlatformRecord replaces it when it returns true.
            Level::LevelBytes platform{ByteArray()};
            const std::string at = where + ".levelPlatformsData[" + std::to_string(p) + "]";
            if (ReadPlatformRecord((*platforms)[p], at, checker, platform))
                level.levelPlatformsData.push_back(std::move(platform));
        }
    }
    // Added even when it has problems, because the database is dropped as a whole in that case.
    db.levels.push_back(std::move(level));
}

void ReadLevels(const Json& root, Checker& checker, LevelDatabase& db)
{
    // Hand-made levels are optional, so a file with only types and presets is valid.
    const Json* levels = ReadList(root, "levels", false, checker);
    if (!levels) return;
    for (std::size_t i = 0; i < levels->size(); ++i) {
        const Json& entry = (*levels)[i];
        const std::string where = "levels[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            checker.Problem(where, "must be an object, got " + std::string(entry.type_name()));
            continue;
        }
        ReadLevel(entry, where, checker, db);
    }
}

}  // namespace

bool ParseLevelDatabase(std::string_view text, std::string_view fileName, LevelDatabase& out)
{
    Checker checker(fileName);
    Json root;
    if (ParseJson(text, checker, root)) {
        checker.WarnUnknown(root, "", {"levelPlatformTypes", "levelColorPresets", "levels", "note"});
        LevelDatabase db;
        // Types and presets come before the levels, which refer to both by number.
        ReadPlatformTypes(root, checker, db);
        ReadColorPresets(root, checker, db);
        ReadLevels(root, checker, db);
        if (checker.Ok()) {
            // Reached only with no problem recorded; until then `out` is untouched.
            out = std::move(db);
            return true;
        }
    }
    checker.Refuse("the built-in level database");
    return false;
}

RoadRules LoadRoadRules(const std::filesystem::path& file)
{
    // Starts from the built-in rules, so both a file that cannot be read and one that is refused
    // leave a complete set to return.
    RoadRules rules = BuiltInRoadRules();
    bool readable = false;
    const std::string text = ReadFile(file, readable);
    if (!readable)
        engine::Log::Error("level data: cannot read " + file.string() + "; using the built-in generator rules");
    else
        ParseRoadRules(text, file.filename().string(), rules);
    return rules;
}

LevelDatabase LoadLevelDatabase(const std::filesystem::path& file)
{
    LevelDatabase db;
    bool readable = false;
    const std::string text = ReadFile(file, readable);
    if (!readable)
        engine::Log::Error("level data: cannot read " + file.string() + "; using the built-in level database");
    // The parser runs only on a file that was read. Either failure ends in the built-in database,
    // which is built only when it is needed.
    if (!readable || !ParseLevelDatabase(text, file.filename().string(), db)) db = BuiltInLevelDatabase();
    return db;
}

RoadRules LoadRoadRules() { return LoadRoadRules(LevelDataFolder() / kRoadBuilderFile); }

LevelDatabase LoadLevelDatabase() { return LoadLevelDatabase(LevelDataFolder() / kLevelDatabaseFile); }

LevelDatabase BuiltInLevelDatabase()
{
    LevelDatabase db;
    // The order matters, since levels name a type by its position: Ring8 is 0 and Gear16 is 7. The
    // eight entries just meet kMinPlatformTypes, which is not checked on this path, so removing
    // one would go unnoticed here.
    db.levelPlatformTypes
        = {MakeType("Ring8", 8), MakeType("Ring10", 10), MakeType("Ring12", 12), MakeType("Ring16", 16),
            MakeType("Petal6", 6), MakeType("Gear12", 12), MakeType("Ring14", 14), MakeType("Gear16", 16)};
    // Each row gives the platform colours for top and bottom, then the two background colours. No
    // hand-made levels are added.
    db.levelColorPresets = {
        MakePreset("Coral", 0xFF5E78, 0xFFB86B, 0x7FD8F7, 0xE6F7FF),
        MakePreset("Lime", 0x7BE05A, 0x2FBF71, 0xFFE9A8, 0xFFF8E1),
        MakePreset("Orchid", 0x9B5DE5, 0xF15BB5, 0xA0E7E5, 0xFBE7FF),
        MakePreset("Lagoon", 0x00BBF9, 0x00F5D4, 0xFFD6A5, 0xFFF1E6),
        MakePreset("Tangerine", 0xFF7B00, 0xFFD000, 0xB8C0FF, 0xE7E9FF),
        MakePreset("Mint", 0x06D6A0, 0x118AB2, 0xFFD1DC, 0xFFF0F5),
        MakePreset("Watermelon", 0xEF476F, 0xFFD166, 0xCDEAC0, 0xF1FAEE),
        MakePreset("Sky", 0x4CC9F0, 0x4361EE, 0xFEC5BB, 0xFFF5F2),
        MakePreset("Sunset", 0xFF9F1C, 0xFF4D6D, 0xCBF3F0, 0xF0FFFE),
        MakePreset("Meadow", 0x55A630, 0xAACC00, 0xFFCCD5, 0xFFF0F3),
        MakePreset("Ember", 0xD00000, 0xFFBA08, 0xCAF0F8, 0xF0FBFF),
        MakePreset("Indigo", 0x3A86FF, 0x8338EC, 0xFFBE0B, 0xFFF3C4),
    };
    return db;
}

}  // namespace Zorbel
