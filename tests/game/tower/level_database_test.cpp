// The level database: what a level start gets, and that it owns its records.
#include <gtest/gtest.h>

#include "game/tower/level_dump.h"
#include "tower_fixture.h"

namespace {

using Zorbel::ByteArray;
using Zorbel::Level;

// The tests start levels through the fixture's db, which gets its platform records from the
// fixture's builder. Where random draws matter, a test reseeds the stream or saves its state, so
// that two level starts can be compared.
class LevelDatabaseTest : public towertest::TowerTest {};

// Copies the bytes out into plain vectors. A ByteArray can share its storage with another one, so
// a snapshot made of records might compare an array with itself and miss a change.
std::vector<std::vector<uint8_t>> Patterns(const Level& level)
{
    std::vector<std::vector<uint8_t>> out;
    for (const auto& p : level.levelPlatformsData) out.emplace_back(p.data.begin(), p.data.end());
    return out;
}

TEST_F(LevelDatabaseTest, TwoStartsOfOneLevelShareNoRecordsAndNoByteArrays)
{
    const Level a = db.GetRandomLevel(4);
    const Level b = db.GetRandomLevel(4);
    // With no records the loops below would compare nothing and the test would pass.
    ASSERT_FALSE(a.levelPlatformsData.empty());
    EXPECT_NE(a.levelPlatformsData.data(), b.levelPlatformsData.data());
    // Compares all pairs, not just records at the same index, so an array reused at another height
    // is caught too.
    for (const auto& pa : a.levelPlatformsData)
        for (const auto& pb : b.levelPlatformsData) ASSERT_FALSE(pa.data.SharesWith(pb.data));
}

TEST_F(LevelDatabaseTest, ALevelKeepsItsRecordsWhenTheGeneratorBuildsTheNextOne)
{
    const Level a = db.GetRandomLevel(2);
    const auto before = Patterns(a);
    const std::size_t count = a.levelPlatformsData.size();
    db.GetRandomLevel(70);  // empties and refills the generator's list
    EXPECT_EQ(a.levelPlatformsData.size(), count);
    EXPECT_EQ(Patterns(a), before);
    // Shows that the generator's list did change its length, so the equal count above is not luck.
    EXPECT_NE(builder->data.size(), count);
}

TEST_F(LevelDatabaseTest, GetLevelIsTheSameAsGetRandomLevel)
{
    // A level start draws random numbers, so both calls need the same seed to be comparable.
    engine::Random::InitState(99);
    const std::string viaRandom = Zorbel::LevelToJson(db, db.GetRandomLevel(7), 7);
    engine::Random::InitState(99);
    const std::string viaGet = Zorbel::LevelToJson(db, db.GetLevel(7), 7);
    EXPECT_EQ(viaRandom, viaGet);
}

TEST_F(LevelDatabaseTest, TheColourPresetIsTheFirstDrawOfALevelStart)
{
    const uint64_t start = engine::Random::GetSeed();
    const Level level = db.GetRandomLevel(3);
    engine::Random::SetSeed(start);
    // The upper bound is exclusive, so the draw is a valid preset index. A draw placed before this
    // one would change the colours a given seed produces.
    const int expected = engine::Random::Range(0, static_cast<int>(db.levelColorPresets.size()));
    EXPECT_EQ(db.ColorPresetIndex(level), expected);
}

TEST_F(LevelDatabaseTest, WithASinglePresetEveryLevelUsesIt)
{
    db.levelColorPresets.resize(1);
    for (int index : {0, 1, 9, 50, 120}) EXPECT_EQ(db.GetRandomLevel(index).levelColorPreset, db.levelColorPresets[0]);
}

TEST_F(LevelDatabaseTest, ALevelsPlatformCountIsTheLengthOfItsRecordsBottomFirst)
{
    UseOnlyRow(Road::RoadSettings{});
    const Level level = db.GetRandomLevel(0);
    ASSERT_EQ(level.levelPlatformsData.size(), 40u);
    // The top record is where play starts: unturned, and in the empty start.
    EXPECT_EQ(level.levelPlatformsData.back().rotate, engine::Quaternion(1, 0, 0, 0));
    // There is one byte per segment, so as many zeros as segments means a ring without obstacles.
    EXPECT_EQ(towertest::CountZeros(level.levelPlatformsData.back().data), level.levelPlatformType->elementsAmount);
}

TEST_F(LevelDatabaseTest, InitLinksAuthoredLevelsToTheirTypes)
{
    db.levels.resize(2);
    // The ids run against the order of the levels: linking by position would give types 0 and 1
    // here, not 3 and 0.
    db.levels[0].levelPlatformTypeID = 3;
    db.levels[1].levelPlatformTypeID = 0;
    db.Init();
    EXPECT_EQ(db.levels[0].levelPlatformType, db.levelPlatformTypes[3]);
    EXPECT_EQ(db.levels[1].levelPlatformType, db.levelPlatformTypes[0]);
}

TEST_F(LevelDatabaseTest, InitReportsAnAuthoredLevelWithAnUnknownType)
{
    db.levels.resize(1);
    // No type has this index, so Init has to leave the pointer null and log one error.
    db.levels[0].levelPlatformTypeID = 42;
    engine::LogCapture log;
    db.Init();
    EXPECT_EQ(db.levels[0].levelPlatformType, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "authored level 0"), 1);
}

TEST_F(LevelDatabaseTest, WithoutAGeneratorALevelStartSaysSoAndHasNoPlatforms)
{
    builder->gameObject()->SetParent(nullptr);
    engine::Destroy(builder->gameObject());
    // Destruction is deferred. Without the flush the generator would still exist when the level
    // starts.
    engine::Scene::Current().FlushDestroys();
    engine::LogCapture log;
    const Level level = db.GetRandomLevel(0);
    EXPECT_TRUE(level.levelPlatformsData.empty());
    // The colour preset does not depend on the generator, so it is set even when the platforms are
    // missing.
    EXPECT_NE(level.levelColorPreset, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no RoadBuilder"), 1);
}

TEST_F(LevelDatabaseTest, WithoutPresetsALevelIsWhiteAndTheFaultIsLogged)
{
    db.levelColorPresets.clear();
    engine::LogCapture log;
    const Level level = db.GetRandomLevel(0);
    // Stops the test here on null, because the next line dereferences the preset.
    ASSERT_NE(level.levelColorPreset, nullptr);
    EXPECT_EQ(level.levelColorPreset->startColor, engine::Color::White());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no colour presets"), 1);
}

TEST(LevelBytes, ARecordMadeFromBytesKeepsThatArrayWithUnitScaleAndNoRotationYet)
{
    ByteArray bytes{0, 1, 1, 0};
    const Level::LevelBytes record(bytes);
    EXPECT_TRUE(record.data.SharesWith(bytes));
    // Written after the record was made, and seen through it: the record holds the same array, not
    // a copy.
    bytes[0] = 1;
    EXPECT_EQ(record.data[0], 1);
    EXPECT_EQ(record.scale, engine::Vector3(1, 1, 1));
    // All four parts are zero, which is not the "unturned" value (1, 0, 0, 0). Whoever makes a
    // record from bytes has to set its rotation before the record is used.
    EXPECT_EQ(record.rotate.x, 0.0f);
    EXPECT_EQ(record.rotate.y, 0.0f);
    EXPECT_EQ(record.rotate.z, 0.0f);
    EXPECT_EQ(record.rotate.w, 0.0f);
}

}  // namespace
