// The tuning asset: the defaults of a new asset, the values played from the
// data folder, and what a broken data file leads to.
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "game/resources/project_data.h"

namespace {

using engine::LogLevel;
using Zorbel::ProjectData;

// Checks how the tuning values are filled in and how faults in the data are contained. Parsing
// works on a ProjectData that already holds its defaults and overwrites the fields it can accept.
// A bad field costs only itself and one error line, while a text that is not a JSON object makes
// Parse return false and changes nothing. Load and LoadFile hand back an object that the tests
// then read field by field. ExpectDefaults is the common yardstick, so a changed default must be
// changed here too.
void ExpectDefaults(const ProjectData& data)
{
    EXPECT_FALSE(data.isOrthographicCamera);
    EXPECT_EQ(data.comboStartColums, 2);
    EXPECT_EQ(data.comboRequireColums, 20);
    EXPECT_FLOAT_EQ(data.comboActiveTime, 2.5f);
    EXPECT_FLOAT_EQ(data.platformsRotationSpeed, 60.0f);
    EXPECT_FLOAT_EQ(data.playerFallTime, 0.05f);
    EXPECT_FLOAT_EQ(data.playerSafeTime, 0.05f);
}

TEST(ProjectDataTest, AFreshAssetHoldsTheDefaults) { ExpectDefaults(ProjectData()); }

// The expected values are read from the same JSON file instead of being written here, so retuning
// the game does not break the test. The file must still hold all seven fields, with values that
// log no error.
TEST(ProjectDataTest, ThePlayedValuesComeFromTheDataFolder)
{
    const std::string file = engine::Resources::AssetRoot() + "/data/project_data.json";
    std::ifstream in(file);
    ASSERT_TRUE(in) << file;
    const nlohmann::json expected = nlohmann::json::parse(in);

    engine::LogCapture log;
    const auto data = ProjectData::Load();
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(data->isOrthographicCamera, expected["isOrthographicCamera"].get<bool>());
    EXPECT_EQ(data->comboStartColums, expected["comboStartColums"].get<int>());
    EXPECT_EQ(data->comboRequireColums, expected["comboRequireColums"].get<int>());
    EXPECT_FLOAT_EQ(data->comboActiveTime, expected["comboActiveTime"].get<float>());
    EXPECT_FLOAT_EQ(data->platformsRotationSpeed, expected["platformsRotationSpeed"].get<float>());
    EXPECT_FLOAT_EQ(data->playerFallTime, expected["playerFallTime"].get<float>());
    EXPECT_FLOAT_EQ(data->playerSafeTime, expected["playerSafeTime"].get<float>());
}

// The text leaves out playerSafeTime, which stays at 0.05. It also shows what is allowed: a whole
// number for a float field, and a negative rotation speed.
TEST(ProjectDataTest, EveryFieldIsReadAndMissingOnesKeepTheirDefault)
{
    ProjectData data;
    ASSERT_TRUE(ProjectData::Parse(R"({"isOrthographicCamera": true, "comboStartColums": 4,
        "comboRequireColums": 8, "comboActiveTime": 1, "platformsRotationSpeed": -90.5,
        "playerFallTime": 0.08})",
        "test.json", data));
    EXPECT_TRUE(data.isOrthographicCamera);
    EXPECT_EQ(data.comboStartColums, 4);
    EXPECT_EQ(data.comboRequireColums, 8);
    EXPECT_FLOAT_EQ(data.comboActiveTime, 1.0f);
    EXPECT_FLOAT_EQ(data.platformsRotationSpeed, -90.5f);
    EXPECT_FLOAT_EQ(data.playerFallTime, 0.08f);
    EXPECT_FLOAT_EQ(data.playerSafeTime, 0.05f);
}

struct BadField {
    const char* json;
    const char* field;
};

class BadFieldTest : public testing::TestWithParam<BadField> {};

TEST_P(BadFieldTest, IsLoggedByNameAndKeepsItsDefault)
{
    ProjectData data;
    engine::LogCapture log;
    // Parse still returns true, because one refused field does not make the file unusable.
    EXPECT_TRUE(ProjectData::Parse(GetParam().json, "broken.json", data));
    // The three counts together demand a single error line that names both the quoted field and
    // the file.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, std::string("\"") + GetParam().field + "\""), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "broken.json"), 1);
    ExpectDefaults(data);
}

// Values out of range are refused, not clamped or rounded: 2.5 columns does not become 2. A 1 is
// not taken as a boolean, and an explicit null is an error, unlike a field that is left out.
INSTANTIATE_TEST_SUITE_P(Fields, BadFieldTest,
    testing::Values(BadField{R"({"isOrthographicCamera": 1})", "isOrthographicCamera"},
        BadField{R"({"comboStartColums": -1})", "comboStartColums"},
        BadField{R"({"comboStartColums": 2.5})", "comboStartColums"},
        BadField{R"({"comboRequireColums": 0})", "comboRequireColums"},  // the bar could never fill
        BadField{R"({"comboActiveTime": 0})", "comboActiveTime"},
        BadField{R"({"platformsRotationSpeed": "fast"})", "platformsRotationSpeed"},
        BadField{R"({"playerFallTime": 0})", "playerFallTime"},
        BadField{R"({"playerSafeTime": -0.1})", "playerSafeTime"},
        BadField{R"({"playerSafeTime": null})", "playerSafeTime"}));

// In the text that breaks off after comboStartColums, the 3 is readable but must not reach the
// data; the field stays at 2.
TEST(ProjectDataTest, AFileThatIsNotAnObjectLeavesEveryDefault)
{
    for (const char* text : {"", "[1,2]", "{\"comboStartColums\": 3", "tuning"}) {
        ProjectData data;
        engine::LogCapture log;
        EXPECT_FALSE(ProjectData::Parse(text, "broken.json", data)) << text;
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << text;
        ExpectDefaults(data);
    }
}

TEST(ProjectDataTest, AMissingFileGivesTheDefaultsWithAnError)
{
    engine::LogCapture log;
    const auto data = ProjectData::LoadFile("no/such/folder/project_data.json");
    // A caller gets a usable object even when the file cannot be read, so only the log tells of
    // the failure.
    ASSERT_TRUE(data);
    ExpectDefaults(*data);
    EXPECT_EQ(log.Count(LogLevel::Error, "project_data.json"), 1);
}

}  // namespace
