// The tower's data files: the shipped files load cleanly, broken files are
// refused with a message naming the file, the entry and the field, and the
// game then plays on the built-in data.
#include <cstdlib>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

#include "game/tower/level_dump.h"
#include "tower_fixture.h"

namespace {

using Zorbel::LevelDatabase;
using Zorbel::RoadRules;

// Feeds JSON text and file paths to the tower's data readers and checks both the resulting data
// and the lines they log. The Parse functions return false and leave their output alone when
// anything is refused, while the Load functions answer an unreadable file with the built-in data.
// Two parameterized suites hold one refused input per row, built so that a single entry is wrong,
// and look for part of the expected message. The last tests parse the level dump back and compare
// it with the data it was made from.
class LevelDataTest : public towertest::TowerTest {};

// ---- The shipped data ----

TEST_F(LevelDataTest, TheShippedFilesLoadWithoutAnyComplaint)
{
    // The capture has to exist before the loaders run, since it is what their messages are counted
    // in.
    engine::LogCapture log;
    const LevelDatabase shipped = Zorbel::LoadLevelDatabase();
    const RoadRules rules = Zorbel::LoadRoadRules();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    // Any captured line fails the test, whatever its level, and its text goes into the report so
    // the complaint can be read there.
    for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;

    // Eight types is also the least the parser accepts. Twelve presets is stricter than the
    // parser, which is content with one.
    EXPECT_GE(shipped.levelPlatformTypes.size(), 8u);
    EXPECT_GE(shipped.levelColorPresets.size(), 12u);
    EXPECT_FALSE(rules.mRoadLoop.empty());
}

TEST_F(LevelDataTest, TheShippedTypesHaveVariedSegmentCounts)
{
    const LevelDatabase shipped = Zorbel::LoadLevelDatabase();
    // A set keeps each segment count once, so its size is the number of different counts, not of
    // types.
    std::set<int> counts;
    for (const auto& type : shipped.levelPlatformTypes) {
        counts.insert(type->elementsAmount);
        EXPECT_FALSE(type->templateObject.empty()) << type->name;
    }
    EXPECT_GE(counts.size(), 4u);
}

TEST_F(LevelDataTest, TheShippedLevelsStartShortAndGentleAndGrowTowardsTheLoop)
{
    const RoadRules rules = Zorbel::LoadRoadRules();
    // At most three first rows, so that level index 56 reaches the full 200 platforms.
    ASSERT_GE(rules.mRoadSetting.size(), 2u);
    ASSERT_LE(rules.mRoadSetting.size(), 3u);
    const auto& first = rules.mRoadSetting.front();
    const auto& last = rules.mRoadSetting.back();
    EXPECT_LE(first.length, 30);
    EXPECT_LT(last.length, 100);  // the loop takes over at 100
    // The opening row has no fill at all in its main stretch, and its dense stretch is thinner
    // than that of the last row.
    EXPECT_EQ(first.fillMain, 0);
    EXPECT_LT(first.fillSector, last.fillSector);
    for (std::size_t k = 1; k < rules.mRoadSetting.size(); ++k)
        EXPECT_GT(rules.mRoadSetting[k].length, rules.mRoadSetting[k - 1].length) << "row " << k;
}

TEST_F(LevelDataTest, TheBuiltInDataKeepsEveryLimit)
{
    const RoadRules rules = Zorbel::BuiltInRoadRules();
    // CheckRoadRow gives back an empty result when a row breaks no limit. The flag differs between
    // the two lists: true for the set rows, false for the loop rows.
    for (const auto& row : rules.mRoadSetting) EXPECT_TRUE(Zorbel::CheckRoadRow(row, true).empty());
    for (const auto& row : rules.mRoadLoop) EXPECT_TRUE(Zorbel::CheckRoadRow(row, false).empty());
    EXPECT_FALSE(rules.mRoadLoop.empty());
    const LevelDatabase builtIn = Zorbel::BuiltInLevelDatabase();
    EXPECT_GE(builtIn.levelPlatformTypes.size(), 8u);
    EXPECT_GE(builtIn.levelColorPresets.size(), 12u);
}

// ---- Refused generator rules ----

struct RefusalCase {
    // Also becomes the end of the test's name, so it must be unique in the suite and made of
    // letters and digits.
    const char* name;
    const char* json;
    const char* message;  // part of the error line: the entry, the field and what is wrong
};

// GoogleTest finds this by argument type and prints a failing case by its name instead of dumping
// the bytes of the struct.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class RefusedRules : public LevelDataTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusedRules, AreReportedAndLeaveTheRulesUntouched)
{
    RoadRules rules;
    rules.mRotateStep = 7.0f;  // a marker: refusal must not touch the output
    engine::LogCapture log;
    EXPECT_FALSE(Zorbel::ParseRoadRules(GetParam().json, "road_builder.json", rules));
    EXPECT_EQ(rules.mRotateStep, 7.0f);
    // The rules start out empty, so this also shows that rows read before the bad one are not
    // kept: in EndlessLoopRow the first loop row is fine, yet it must not appear.
    EXPECT_TRUE(rules.mRoadLoop.empty());
    // The specific message may come with others, so one or more will do, but the closing line that
    // refuses the file must appear exactly once.
    EXPECT_GE(log.Count(engine::LogLevel::Error, std::string("road_builder.json: ") + GetParam().message), 1)
        << "no error line containing: " << GetParam().message;
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "road_builder.json refused"), 1);
}

// A valid loop list for the cases that break something else. A file without mRoadLoop is refused
// for that alone, so leaving it out would add a second complaint to the one being tested.
#define LOOP_OK R"("mRoadLoop": [{"startEmpty": 4}])"
// Each message names the list, the zero-based row and the field. A row is endless when neither its
// main nor its dense stretch can be relied on to move forward, as with lengths of 0. The count
// 4294967296 is 2 to the 32nd: cut down to a 32-bit int it would become 0 and pass as a proper
// percentage, so the range must be checked before the value is narrowed. Fractions and text are
// refused, not converted.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedRules,
    ::testing::Values(
        RefusalCase{"EndlessRow",
            R"({"mRoadSetting": [{"sectorLenRandom": 1, "sectorLenMin": 0, "sectorLenMax": 1}], )" LOOP_OK "}",
            "mRoadSetting[0].sectorLenRandom is 1 and the dense stretch"},
        RefusalCase{"EndlessLoopRow",
            R"({"mRoadLoop": [{}, {"sectorLenRandom": 0, "sectorLenMin": 0, "sectorLenMax": 0}]})",
            "mRoadLoop[1].sectorLenRandom is 0"},
        RefusalCase{"NegativeStartEmpty", R"({"mRoadLoop": [{"startEmpty": -1}]})",
            "mRoadLoop[0].startEmpty must be 0 or more, got -1"},
        RefusalCase{"NegativeMainStretch", R"({"mRoadSetting": [{"sectorLenRandom": -2}], )" LOOP_OK "}",
            "mRoadSetting[0].sectorLenRandom must be 0 or more, got -2"},
        RefusalCase{"NegativeDenseStretch", R"({"mRoadSetting": [{}, {"sectorLenMin": -3}], )" LOOP_OK "}",
            "mRoadSetting[1].sectorLenMin must be 0 or more, got -3"},
        RefusalCase{"DenseRangeBackwards", R"({"mRoadSetting": [{"sectorLenMin": 9, "sectorLenMax": 4}], )" LOOP_OK "}",
            "mRoadSetting[0].sectorLenMax must not be below sectorLenMin"},
        RefusalCase{"NoPlatforms", R"({"mRoadSetting": [{"length": 0}], )" LOOP_OK "}",
            "mRoadSetting[0].length must be 1 or more, got 0"},
        RefusalCase{"HugeLevel", R"({"mRoadSetting": [{"startEmpty": 5000000}], )" LOOP_OK "}",
            "mRoadSetting[0].startEmpty must be at most 1000"},
        RefusalCase{
            "FillAboveHundred", R"({"mRoadLoop": [{"fillSector": 150}]})", "mRoadLoop[0].fillSector is a percentage"},
        RefusalCase{"EmptyLoop", R"({"mRoadSetting": [{}], "mRoadLoop": []})", "mRoadLoop must hold at least one row"},
        RefusalCase{"MissingLoop", R"({"mRoadSetting": [{}]})", "mRoadLoop is missing"},
        RefusalCase{"LoopNotAList", R"({"mRoadLoop": {"length": 3}})", "mRoadLoop must be a list"},
        RefusalCase{"RowNotAnObject", R"({"mRoadLoop": [7]})", "mRoadLoop[0] must be an object"},
        RefusalCase{"TextForACount", R"({"mRoadLoop": [{"sectorLenMin": "six"}]})",
            "mRoadLoop[0].sectorLenMin must be a whole number"},
        RefusalCase{
            "FractionForACount", R"({"mRoadLoop": [{"length": 40.5}]})", "mRoadLoop[0].length must be a whole number"},
        RefusalCase{"CountTooLargeForInt", R"({"mRoadLoop": [{"fillMain": 4294967296}]})", "mRoadLoop[0].fillMain is"},
        RefusalCase{"StepNotANumber", R"({"mRotateStep": "fast", )" LOOP_OK "}", "mRotateStep must be a number"},
        RefusalCase{"NotJson", R"({"mRoadLoop": [)", "(whole file) is not valid JSON"},
        RefusalCase{"NotAnObject", R"([1, 2, 3])", "(whole file) must be a JSON object"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });
#undef LOOP_OK

TEST_F(LevelDataTest, AbsentRowFieldsTakeTheDefaultsOfANewRow)
{
    RoadRules rules;
    ASSERT_TRUE(Zorbel::ParseRoadRules(R"({"mRoadLoop": [{"fillMain": 12}]})", "road_builder.json", rules));
    // The expected row is a newly made one with a single change, so the test keeps following the
    // struct's defaults if they are altered.
    Road::RoadSettings expected;
    expected.fillMain = 12;
    EXPECT_EQ(rules.mRoadLoop.at(0), expected);
    // Unlike mRoadLoop, the mRoadSetting list may be left out and is then empty; the rotate step
    // falls back to its default as well.
    EXPECT_TRUE(rules.mRoadSetting.empty());
    EXPECT_FLOAT_EQ(rules.mRotateStep, -1.5f);
}

TEST_F(LevelDataTest, AnUnknownFieldIsAWarningNotARefusal)
{
    RoadRules rules;
    engine::LogCapture log;
    // A misspelt field does not stop the file from loading. The warning names the row and the key,
    // which is the only sign that the value was not used.
    EXPECT_TRUE(Zorbel::ParseRoadRules(R"({"mRoadLoop": [{"sectorLenMn": 3}]})", "road_builder.json", rules));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "road_builder.json: mRoadLoop[0]: \"sectorLenMn\""), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// ---- Refused level databases ----

std::string TypesJson(int count, const std::string& extraType = "")
{
    // The inner R belongs to the text, not to the raw string marks: the types are named R0, R1 and
    // so on, with templates under Tower/Platforms. Each has 8 segments and is valid by itself.
    std::string out = "[";
    for (int i = 0; i < count; ++i)
        out += (i ? "," : "") + std::string(R"({"name": "R)") + std::to_string(i)
            + R"(", "elementsAmount": 8, "templateObject": "Tower/Platforms/R)" + std::to_string(i) + "\"}";
    // The extra type goes last, so after 8 good ones it is entry 8, the index the expected
    // messages name. The comma is needed only when something stands before it.
    if (!extraType.empty()) out += (count ? "," : "") + extraType;
    return out + "]";
}

// The defaults for presets and levels are valid, so a case that passes only types can be refused
// only for its types.
std::string DatabaseJson(const std::string& types, const std::string& presets = R"([{"startColor": "#FF5E78"}])",
    const std::string& levels = "[]")
{
    return R"({"levelPlatformTypes": )" + types + R"(, "levelColorPresets": )" + presets + R"(, "levels": )" + levels
        + "}";
}

struct DatabaseCase {
    const char* name;
    // Owns its text because the helpers put it together at run time, where RefusalCase can point
    // at literals.
    std::string json;
    const char* message;
};

void PrintTo(const DatabaseCase& c, std::ostream* os) { *os << c.name; }

class RefusedDatabases : public LevelDataTest, public ::testing::WithParamInterface<DatabaseCase> {};

TEST_P(RefusedDatabases, AreReportedAndLeaveTheDatabaseUntouched)
{
    LevelDatabase out;
    engine::LogCapture log;
    EXPECT_FALSE(Zorbel::ParseLevelDatabase(GetParam().json, "level_database.json", out));
    EXPECT_TRUE(out.levelPlatformTypes.empty());
    EXPECT_GE(log.Count(engine::LogLevel::Error, std::string("level_database.json: ") + GetParam().message), 1)
        << "no error line containing: " << GetParam().message;
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "level_database.json refused"), 1);
}

// The messages add the entry's name in brackets when it has one, so the type without a name is
// just levelPlatformTypes[8]. Type IDs are checked against the list: with 8 types the highest is
// 7, so 9 is refused. The short colour has five hex digits, and pattern entries may only be 0 or
// 1.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedDatabases,
    ::testing::Values(
        DatabaseCase{"SevenTypes", DatabaseJson(TypesJson(7)), "levelPlatformTypes needs at least 8 types"},
        DatabaseCase{"TypeWithoutSegments",
            DatabaseJson(TypesJson(8, R"({"name": "Flat", "elementsAmount": 0, "templateObject": "T"})")),
            "levelPlatformTypes[8] (Flat).elementsAmount must be 1 to 64 segments, got 0"},
        DatabaseCase{"TypeWithNegativeSegments",
            DatabaseJson(TypesJson(8, R"({"elementsAmount": -4, "templateObject": "T"})")),
            "levelPlatformTypes[8].elementsAmount must be 1 to 64"},
        DatabaseCase{"TypeWithoutCount", DatabaseJson(TypesJson(8, R"({"name": "Odd", "templateObject": "T"})")),
            "levelPlatformTypes[8] (Odd).elementsAmount is missing"},
        DatabaseCase{"TypeWithoutTemplate", DatabaseJson(TypesJson(8, R"({"name": "Bare", "elementsAmount": 8})")),
            "levelPlatformTypes[8] (Bare).templateObject must name the platform template"},
        DatabaseCase{"NoPresets", DatabaseJson(TypesJson(8), "[]"), "levelColorPresets needs at least one preset"},
        DatabaseCase{"ShortColour", DatabaseJson(TypesJson(8), R"([{"name": "Dim", "endColor": "#12345"}])"),
            "levelColorPresets[0] (Dim).endColor must be a colour"},
        DatabaseCase{"ChannelAboveOne", DatabaseJson(TypesJson(8), R"([{"cameraEndColor": [1.5, 0, 0, 1]}])"),
            "levelColorPresets[0].cameraEndColor channels must be numbers in 0..1"},
        DatabaseCase{"AuthoredLevelWithUnknownType",
            DatabaseJson(TypesJson(8), R"([{}])", R"([{"levelPlatformTypeID": 9}])"),
            "levels[0].levelPlatformTypeID must name one of the 8 types, got 9"},
        DatabaseCase{"AuthoredLevelWithBadByte",
            DatabaseJson(
                TypesJson(8), R"([{}])", R"([{"levelPlatformTypeID": 1, "levelPlatformsData": [{"data": [0, 2]}]}])"),
            "levels[0].levelPlatformsData[0].data[1] must be 0 or 1, got 2"},
        DatabaseCase{"MissingTypes", R"({"levelColorPresets": [{}]})", "levelPlatformTypes is missing"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(LevelDataTest, AValidDatabaseReadsColoursAndAuthoredLevels)
{
    LevelDatabase out;
    // Covers the three ways to write a colour. Six hex digits are opaque; with eight, the last
    // pair is the alpha, and 80 in hex is 128/255, about 0.502. A list of three numbers gets an
    // alpha of 1.
    ASSERT_TRUE(Zorbel::ParseLevelDatabase(
        DatabaseJson(TypesJson(8),
            R"([{"startColor": "#FF8000", "endColor": "#00000080", "cameraStartColor": [0, 0.5, 1]}])",
            R"([{"levelPlatformTypeID": 3, "levelPlatformsData": [{"data": [0, 1], "scale": [2, 2, 2]}]}])"),
        "level_database.json", out));
    const auto& preset = *out.levelColorPresets.at(0);
    EXPECT_FLOAT_EQ(preset.startColor.r, 1.0f);
    EXPECT_NEAR(preset.startColor.g, 0.502f, 1e-3f);
    EXPECT_FLOAT_EQ(preset.startColor.a, 1.0f);
    EXPECT_NEAR(preset.endColor.a, 0.502f, 1e-3f);
    EXPECT_EQ(preset.cameraStartColor, engine::Color(0, 0.5f, 1, 1));
    EXPECT_EQ(preset.cameraEndColor, engine::Color::White());  // absent: opaque white
    // Init links each authored level to its type, so ID 3 becomes the same object as entry 3 of
    // the type list; the check on levelPlatformType has to come after it.
    out.Init();
    EXPECT_EQ(out.levels.at(0).levelPlatformType, out.levelPlatformTypes[3]);
    EXPECT_EQ(out.levels[0].levelPlatformsData.at(0).scale, engine::Vector3(2, 2, 2));
}

// ---- Loading files ----

TEST_F(LevelDataTest, AMissingFileGivesTheBuiltInDataAndAnError)
{
    engine::LogCapture log;
    const RoadRules rules = Zorbel::LoadRoadRules("no/such/road_builder.json");
    const LevelDatabase loaded = Zorbel::LoadLevelDatabase("no/such/level_database.json");
    EXPECT_EQ(rules.mRoadLoop, Zorbel::BuiltInRoadRules().mRoadLoop);
    EXPECT_EQ(loaded.levelPlatformTypes.size(), Zorbel::BuiltInLevelDatabase().levelPlatformTypes.size());
    // One error from each loader: both fall back by themselves, and the second still runs after
    // the first has failed.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "cannot read"), 2);
}

TEST_F(LevelDataTest, TheDataFolderIsInsideTheAssetRoot)
{
    // Ties the folder to the engine's asset root, so the data is found wherever that root is set.
    EXPECT_EQ(Zorbel::LevelDataFolder(), std::filesystem::path(engine::Resources::AssetRoot()) / "data");
    EXPECT_TRUE(std::filesystem::exists(Zorbel::LevelDataFolder() / Zorbel::kRoadBuilderFile));
}

// ---- The level dump ----

TEST_F(LevelDataTest, TheDumpListsThePlatformsBottomFirstWithTheDocumentedFields)
{
    const nlohmann::json dump = nlohmann::json::parse(Zorbel::DumpLevelJson(db, 3));
    EXPECT_EQ(dump.at("levelIndex"), 3);
    const int type = dump.at("platformTypeId");
    // The type ID in the dump is an index into the database's type list, and every platform's data
    // must hold one entry for each segment of that type.
    EXPECT_EQ(dump.at("elementsAmount"), db.levelPlatformTypes.at(static_cast<std::size_t>(type))->elementsAmount);
    EXPECT_GE(dump.at("colorPreset").get<int>(), 0);
    const auto& platforms = dump.at("platforms");
    ASSERT_FALSE(platforms.empty());
    for (const auto& p : platforms) {
        EXPECT_EQ(p.at("data").size(), dump.at("elementsAmount").get<std::size_t>());
        EXPECT_EQ(p.at("scale").size(), 3u);
        EXPECT_EQ(p.at("rotate").size(), 4u);
    }
    // Four numbers make a quaternion in x, y, z, w order, and 0, 0, 0, 1 is no rotation: the top
    // platform stands unturned.
    EXPECT_EQ(platforms.back().at("rotate"), nlohmann::json::parse("[0.0, 0.0, 0.0, 1.0]"));  // the top, last
    const std::string text = Zorbel::DumpLevelJson(db, 3);
    // The order of the keys is looked up in the raw text because the parsed object sorts its keys
    // and no longer shows how they were written.
    EXPECT_LT(text.find("\"levelIndex\""), text.find("\"platforms\""));
}

TEST_F(LevelDataTest, DumpingLevel56FromTheAssetsGivesTwoHundredPlatformsWhateverTheSeed)
{
    engine::Scene::Current().Clear();  // no generator: the dump makes its own from the asset data
    engine::Random::InitState(1);
    const nlohmann::json a = nlohmann::json::parse(Zorbel::DumpLevelFromAssets(56));
    engine::Random::InitState(2);
    const nlohmann::json b = nlohmann::json::parse(Zorbel::DumpLevelFromAssets(56));
    ASSERT_EQ(a.at("platforms").size(), 200u);
    ASSERT_EQ(b.at("platforms").size(), 200u);
    // Either a different type or one different pattern is enough, since two seeds may well pick
    // the same type.
    bool patternsDiffer = a.at("platformTypeId") != b.at("platformTypeId");
    for (std::size_t k = 0; k < 200; ++k) {
        // The scale must not depend on the seed, so it is compared platform by platform, while the
        // patterns only have to differ somewhere.
        EXPECT_EQ(a["platforms"][k]["scale"], b["platforms"][k]["scale"]);
        patternsDiffer = patternsDiffer || a["platforms"][k]["data"] != b["platforms"][k]["data"];
    }
    EXPECT_TRUE(patternsDiffer);
}

}  // namespace
