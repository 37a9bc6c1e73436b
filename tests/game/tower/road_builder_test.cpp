// The level generator: which rule row a level uses, how stretches and
// obstacle patterns come out, and the scale and turn of each platform.
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <string>

#include "tower_fixture.h"

namespace {

using towertest::CountZeros;
using Zorbel::Level;
using Zorbel::RoadBuilder;

// The values are matched to the struct's members by position, and they are all ints, so a swapped
// pair would compile without a warning.
Road::RoadSettings Row(
    int length, int startEmpty, int sectorLenRandom, int fillMain, int fillSector, int sectorLenMin, int sectorLenMax)
{
    return {length, startEmpty, sectorLenRandom, fillMain, fillSector, sectorLenMin, sectorLenMax};
}

// Builds levels straight through the generator. Records come bottom first, so generator index g,
// counted from the top, is record n - 1 - g of n.
class RoadBuilderTest : public towertest::TowerTest {};

// ---- Which rule row serves a level ----

struct RowCase {
    int level;
    bool fromLoop;  // false: mRoadSetting
    int row;  // index in its list
    int length;  // the length the row has after selection
    const char* log;  // the diagnostic line
};

// Makes a failing case show its level instead of the raw bytes of the struct.
void PrintTo(const RowCase& c, std::ostream* os) { *os << "level " << c.level; }

class RuleRowSelection : public RoadBuilderTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(RuleRowSelection, EachFirstRowServesTwoLevelsThenTheLoopServesOneEach)
{
    const RowCase c = GetParam();
    // The distinct lengths 11, 12 and 13 identify the first rows. Three rows at two levels each
    // serve levels 0 to 5, so the loop begins at level 6.
    builder->mRoadSetting = {Row(11, 1, 5, 0, 10, 2, 4), Row(12, 1, 5, 0, 10, 2, 4), Row(13, 1, 5, 0, 10, 2, 4)};
    builder->mRoadLoop = {Row(40, 2, 5, 0, 10, 2, 4), Row(40, 3, 5, 0, 10, 2, 4)};
    engine::LogCapture log;

    const Road::RoadSettings& chosen = builder->GetSettings(c.level);

    const auto& list = c.fromLoop ? builder->mRoadLoop : builder->mRoadSetting;
    // Compares addresses: GetSettings returns the row inside the list, not a copy, so a length it
    // writes is kept there.
    EXPECT_EQ(&chosen, &list[static_cast<std::size_t>(c.row)]);
    EXPECT_EQ(chosen.length, c.length);
    EXPECT_TRUE(log.Contains(c.log)) << "expected the line " << c.log;
}

// With n = level - 6, the loop row is n % 2 and the length is 100 + 2n, at most 200. Level 55 has
// n = 49, so row 1 and length 198. Level 56 has n = 50 and reaches 200 exactly. Level 57 would get
// 202 and is held at 200.
INSTANTIATE_TEST_SUITE_P(ThreeFirstRowsTwoLoopRows, RuleRowSelection,
    ::testing::Values(RowCase{0, false, 0, 11, "SN= 0"}, RowCase{1, false, 0, 11, "SN= 0"},
        RowCase{2, false, 1, 12, "SN= 1"}, RowCase{4, false, 2, 13, "SN= 2"}, RowCase{5, false, 2, 13, "SN= 2"},
        RowCase{6, true, 0, 100, "SN2= 0"}, RowCase{7, true, 1, 102, "SN2= 1"}, RowCase{8, true, 0, 104, "SN2= 0"},
        RowCase{55, true, 1, 198, "SN2= 1"}, RowCase{56, true, 0, 200, "SN2= 0"}, RowCase{57, true, 1, 200, "SN2= 1"},
        RowCase{100000, true, 0, 200, "SN2= 0"}));

TEST_F(RoadBuilderTest, WithASingleLoopRowLevelSevenUsesItAgainWithLength102)
{
    builder->mRoadSetting = {Row(11, 1, 5, 0, 10, 2, 4), Row(12, 1, 5, 0, 10, 2, 4), Row(13, 1, 5, 0, 10, 2, 4)};
    builder->mRoadLoop = {Row(40, 2, 5, 0, 10, 2, 4)};
    // The row is (7 - 6) % 1 = 0, the same one that level 6 uses.
    EXPECT_EQ(&builder->GetSettings(7), &builder->mRoadLoop[0]);
    EXPECT_EQ(builder->mRoadLoop[0].length, 102);  // the written length stays in the row
}

TEST_F(RoadBuilderTest, WithNoFirstRowsLevelZeroUsesTheFirstLoopRowWithLength100)
{
    builder->mRoadSetting.clear();
    engine::LogCapture log;
    // Without first rows the loop begins at level 0, so the length is 100 + 2 * 0.
    EXPECT_EQ(&builder->GetSettings(0), &builder->mRoadLoop[0]);
    EXPECT_EQ(builder->mRoadLoop[0].length, 100);
    EXPECT_TRUE(log.Contains("SN2= 0"));
}

TEST_F(RoadBuilderTest, LevelsServedByTheLoopHaveTheirRowLength)
{
    builder->mRoadSetting = {Row(11, 1, 5, 0, 10, 2, 4), Row(12, 1, 5, 0, 10, 2, 4), Row(13, 1, 5, 0, 10, 2, 4)};
    Level level;
    EXPECT_EQ(builder->BuildLevel(db, level, 6).size(), 100u);
    EXPECT_EQ(builder->BuildLevel(db, level, 7).size(), 102u);
    EXPECT_EQ(builder->BuildLevel(db, level, 56).size(), 200u);
    // The uncapped length would be 100 + 2 * 294 = 688. The cap keeps it at 200.
    EXPECT_EQ(builder->BuildLevel(db, level, 300).size(), 200u);
}

// ---- Stretches ----

TEST_F(RoadBuilderTest, TheDefaultRowGivesFortyPlatformsWithTheTopFiveEmpty)
{
    UseOnlyRow(Road::RoadSettings{});
    // What follows the empty start is random, so many seeds are tried to show that no obstacle
    // gets into the top five.
    for (int seed = 0; seed < 50; ++seed) {
        engine::Random::InitState(seed);
        Level level;
        const auto& platforms = builder->BuildLevel(db, level, 0);
        ASSERT_EQ(platforms.size(), 40u);
        // Records are stored bottom first, so 35 to 39 are the top five platforms.
        for (std::size_t k = 35; k < 40; ++k)
            EXPECT_EQ(CountZeros(platforms[k].data), level.levelPlatformType->elementsAmount) << "top record " << k;
    }
}

TEST_F(RoadBuilderTest, AnEmptyStartLongerThanTheLevelGivesOnlyEmptyPlatforms)
{
    UseOnlyRow(Row(4, 9, 5, 100, 100, 6, 20));
    Level level;
    const auto& platforms = builder->BuildLevel(db, level, 0);
    // The empty start is not cut to the row's length: nine platforms come out although the row
    // asks for four.
    ASSERT_EQ(platforms.size(), 9u);
    // The row's fills are 100, so one stretch after the empty start would show up as obstacles.
    for (const auto& p : platforms) EXPECT_EQ(CountZeros(p.data), static_cast<int>(p.data.size()));
}

TEST_F(RoadBuilderTest, EveryRecordHasOneBytePerSegmentOfTheChosenType)
{
    // Includes 49 and 50, the levels on either side of the change in how the type is chosen.
    for (int levelIndex : {0, 13, 49, 50, 77}) {
        Level level;
        const auto& platforms = builder->BuildLevel(db, level, levelIndex);
        ASSERT_EQ(level.levelPlatformType, db.levelPlatformTypes[static_cast<std::size_t>(level.levelPlatformTypeID)]);
        for (const auto& p : platforms) {
            ASSERT_EQ(static_cast<int>(p.data.size()), level.levelPlatformType->elementsAmount);
            // Platform::Init acts on 0 and 1 and leaves a part as it was for other values, so a
            // stray byte would let a reused ring keep an old state.
            for (uint8_t b : p.data) ASSERT_LE(b, 1);
        }
    }
}

TEST_F(RoadBuilderTest, TheBuildReusesItsOutputList)
{
    Level first;
    const auto* list = &builder->BuildLevel(db, first, 3);
    Level second;
    // BuildLevel returns a reference to the builder's own list, which the next build overwrites. A
    // caller that keeps the records has to copy them first.
    EXPECT_EQ(&builder->BuildLevel(db, second, 60), list);
    EXPECT_EQ(&builder->data, list);
}

// ---- Obstacle patterns ----

TEST_F(RoadBuilderTest, AFillOfZeroGivesRingsWithoutObstacles)
{
    for (int count : {0, 1, 3, 4, 8, 16})
        for (float depth : {0.0f, 0.3f, 0.5f, 0.9f}) {
            // Starts full of obstacles, so the zeros have to be written by FillArrayWall and
            // cannot be left over. A count of 0 has to pass too.
            std::vector<int> ring(static_cast<std::size_t>(count), 1);
            RoadBuilder::FillArrayWall(ring, count, 0, depth);
            EXPECT_EQ(CountZeros(ring), count) << count << " segments at depth " << depth;
        }
}

TEST_F(RoadBuilderTest, AFullFillInTheLowerHalfLeavesOneGapAnywhere)
{
    std::set<int> gapPlaces;
    for (int trial = 0; trial < 400; ++trial) {
        std::vector<int> ring(8, 0);
        // Alternates between 0.95 and 0.5. The middle itself already belongs to the lower half.
        RoadBuilder::FillArrayWall(ring, 8, 100, trial % 2 ? 0.5f : 0.95f);
        ASSERT_EQ(CountZeros(ring), 1);
        for (int k = 0; k < 8; ++k)
            if (ring[static_cast<std::size_t>(k)] == 0) gapPlaces.insert(k);
    }
    // If the places are equally likely, 400 trials miss a given one with probability (7/8)^400,
    // which is practically zero.
    EXPECT_EQ(gapPlaces.size(), 8u) << "the single gap can be at every segment";
}

TEST_F(RoadBuilderTest, AFullFillOnRingsOfFewerThanFourLeavesOneGapEvenAtTheTop)
{
    for (int count : {1, 2, 3})
        for (int trial = 0; trial < 50; ++trial) {
            std::vector<int> ring(static_cast<std::size_t>(count), 0);
            // At depth 0 a longer ring would get a second gap. Below four segments none is added.
            RoadBuilder::FillArrayWall(ring, count, 100, 0.0f);
            ASSERT_EQ(CountZeros(ring), 1) << count << " segments";
        }
}

TEST_F(RoadBuilderTest, AFullFillInTheUpperHalfOpensASecondGapNotNextToTheFirst)
{
    for (int trial = 0; trial < 400; ++trial) {
        // The search for a second gap gives up after ten draws. On twelve segments at most three
        // are on or next to the first gap, so ten misses in a row have a chance of about (1/4)^10,
        // one in a million, and the checks below can be strict.
        std::vector<int> ring(12, 0);
        RoadBuilder::FillArrayWall(ring, 12, 100, 0.49f);
        std::vector<int> gaps;
        for (int k = 0; k < 12; ++k)
            if (ring[static_cast<std::size_t>(k)] == 0) gaps.push_back(k);
        ASSERT_EQ(gaps.size(), 2u);
        // The difference is taken along the list, not around the ring, so gaps at 0 and 11 count
        // as far apart.
        EXPECT_GT(gaps[1] - gaps[0], 1) << "gaps at " << gaps[0] << " and " << gaps[1];
    }
}

TEST_F(RoadBuilderTest, AFourSegmentRingGivesUpAfterTenUnluckyDraws)
{
    // Three of four segments are on or next to the first gap, so ten
    // unlucky draws in a row happen now and then: the search stops, and the
    // last draw is used, even on the gap itself.
    int singleGap = 0;
    int adjacentGaps = 0;
    // With even draws, a first gap at 1 or 2 blocks three segments, and ten misses have a chance
    // of 0.75^10, about 0.056. At 0 or 3 it blocks two, and the chance is about 0.001. On average
    // some 115 of 4000 trials give up, well below the limit of 400.
    for (int trial = 0; trial < 4000; ++trial) {
        std::vector<int> ring(4, 0);
        RoadBuilder::FillArrayWall(ring, 4, 100, 0.0f);
        const int zeros = CountZeros(ring);
        ASSERT_TRUE(zeros == 1 || zeros == 2);
        // A single zero means that the last draw fell on the first gap itself.
        if (zeros == 1) ++singleGap;
        if (zeros == 2) {
            int first = 0;
            while (ring[static_cast<std::size_t>(first)] != 0) ++first;
            // There are exactly two zeros here, so looking at the segment after the first one is
            // enough to tell whether they touch.
            if (first + 1 < 4 && ring[static_cast<std::size_t>(first + 1)] == 0) ++adjacentGaps;
        }
    }
    EXPECT_GT(singleGap, 0);
    EXPECT_GT(adjacentGaps, 0);
    EXPECT_LT(singleGap + adjacentGaps, 400);
}

TEST_F(RoadBuilderTest, TheFirstAndLastSegmentAreNotNeighbours)
{
    // A second gap at the far end of the ring is accepted at once: one draw
    // when the first gap is segment 0 and the draw lands on the last segment.
    bool sawWrapPair = false;
    // With even draws about one trial in twelve gives this pair: one end first (2 in 6), then the
    // other out of the four segments still allowed. The loop stops at the first one.
    for (int trial = 0; trial < 4000 && !sawWrapPair; ++trial) {
        std::vector<int> ring(6, 0);
        RoadBuilder::FillArrayWall(ring, 6, 100, 0.0f);
        sawWrapPair = ring[0] == 0 && ring[5] == 0 && CountZeros(ring) == 2;
    }
    EXPECT_TRUE(sawWrapPair);
}

TEST_F(RoadBuilderTest, OnlyStretchesStartingInTheUpperHalfGetTheSecondGap)
{
    // Stretches of exactly ten platforms: they start at depths 0, 0.25, 0.5 and 0.75.
    UseOnlyRow(Row(40, 0, 0, 100, 100, 10, 10));
    Level level;
    const auto& platforms = builder->BuildLevel(db, level, 0);
    ASSERT_EQ(platforms.size(), 40u);
    // g counts from the top as the generator does, so g = 0 is record 39.
    for (int g = 0; g < 40; ++g) {
        const auto& record = platforms[static_cast<std::size_t>(39 - g)];
        // The depth is that of the stretch's start, not of the platform: g = 19 belongs to the
        // stretch starting at 10 / 40 = 0.25 and has two gaps, while g = 20 starts one at exactly
        // 0.5 and has one. Rings of fewer than four segments have one gap at any depth.
        const int expectedGaps = g < 20 && record.data.size() >= 4 ? 2 : 1;
        EXPECT_EQ(CountZeros(record.data), expectedGaps) << "generator index " << g;
    }
}

TEST_F(RoadBuilderTest, AllPlatformsOfAStretchShareOnePatternInSeparateArrays)
{
    UseOnlyRow(Row(40, 0, 0, 50, 50, 10, 10));
    Level level;
    const auto& platforms = builder->BuildLevel(db, level, 0);
    for (std::size_t k = 0; k < platforms.size(); ++k) {
        // Finds the first record of the same stretch: k = 27 gives 20. This works bottom first as
        // well, because 40 is a multiple of the stretch length.
        const auto& first = platforms[k - k % 10];
        EXPECT_TRUE(std::equal(first.data.begin(), first.data.end(), platforms[k].data.begin()));
        if (k % 10) {
            // Equal bytes but separate storage, so changing one platform's array does not change
            // its neighbours.
            EXPECT_FALSE(first.data.SharesWith(platforms[k].data));
        }
    }
}

// ---- Platform types ----

TEST_F(RoadBuilderTest, BeforeLevelFiftyAnyTypeAppearsFromFiftyOnOnlyTheLateOnes)
{
    std::set<int> early;
    std::set<int> late;
    // Levels 49 and 50 are the two sides of the limit. With 300 trials each, a type that can be
    // drawn is practically certain to turn up.
    for (int trial = 0; trial < 300; ++trial) {
        Level a;
        builder->BuildLevel(db, a, 49);
        early.insert(a.levelPlatformTypeID);
        Level b;
        builder->BuildLevel(db, b, 50);
        late.insert(b.levelPlatformTypeID);
        EXPECT_EQ(b.levelPlatformType, db.levelPlatformTypes[static_cast<std::size_t>(b.levelPlatformTypeID)]);
    }
    EXPECT_EQ(early, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(late, (std::set<int>{2, 3, 5, 6, 7}));
    // Still five entries after 300 late builds, so the candidate list is not added to again by
    // each build.
    EXPECT_EQ(builder->tmpRandom1, (std::vector<int>{2, 3, 5, 6, 7}));
}

TEST_F(RoadBuilderTest, TheLateTypeIsDrawnAfterTheEarlyDraw)
{
    // Saves the stream to replay it below. The type is decided by the first draws of a build, so
    // nothing else has to be replayed.
    const uint64_t start = engine::Random::GetSeed();
    Level level;
    builder->BuildLevel(db, level, 50);
    engine::Random::SetSeed(start);
    // The result is dropped, but the draw moves the stream on. Leaving it out would change the
    // late type and what follows it for a given seed.
    engine::Random::Range(0, 8);  // the early draw, still made
    const int late = std::vector<int>{2, 3, 5, 6, 7}[static_cast<std::size_t>(engine::Random::Range(0, 5))];
    EXPECT_EQ(level.levelPlatformTypeID, late);
}

// ---- Turn and scale ----

struct TwistCase {
    int level;
    float twist;
};

void PrintTo(const TwistCase& c, std::ostream* os) { *os << "level " << c.level; }

class TwistByLevel : public RoadBuilderTest, public ::testing::WithParamInterface<TwistCase> {};

TEST_P(TwistByLevel, TheExtraTurnGrowsFromLevelFiftyAndStopsAtPointEight)
{
    // Twist is called without a builder, since it depends on the level number alone.
    EXPECT_FLOAT_EQ(RoadBuilder::Twist(GetParam().level), GetParam().twist);
}

// From level 50 the twist is level * 0.002: 51 gives 0.102 and 399 gives 0.798. It reaches its
// limit of 0.8 at level 400. It does not grow from zero but jumps from 0 at level 49 to 0.1 at
// level 50.
INSTANTIATE_TEST_SUITE_P(Levels, TwistByLevel,
    ::testing::Values(TwistCase{0, 0.0f}, TwistCase{49, 0.0f}, TwistCase{50, 0.1f}, TwistCase{51, 0.102f},
        TwistCase{100, 0.2f}, TwistCase{399, 0.798f}, TwistCase{400, 0.8f}, TwistCase{5000, 0.8f}));

TEST_F(RoadBuilderTest, EachPlatformTurnsByTheStepMinusTheTwistTimesItsIndexFromTheTop)
{
    builder->mRotateStep = -1.5f;
    for (int levelIndex : {10, 100}) {
        Level level;
        const auto& platforms = builder->BuildLevel(db, level, levelIndex);
        // At level 100 the step is -1.5 - 0.2 = -1.7 degrees per platform, so index 7 is turned by
        // -11.9 degrees. Level 10 has no twist and keeps -1.5.
        const float step = -1.5f - RoadBuilder::Twist(levelIndex);
        const int n = static_cast<int>(platforms.size());
        for (int g = 0; g < n; g += 7) {
            const engine::Quaternion expected = engine::EulerDegrees(0.0f, step * static_cast<float>(g), 0.0f);
            const engine::Quaternion got = platforms[static_cast<std::size_t>(n - 1 - g)].rotate;
            // A quaternion and its negative describe the same turn, hence the absolute value: 1
            // means equal turns.
            EXPECT_NEAR(std::fabs(glm::dot(expected, got)), 1.0f, 1e-6f) << "level " << levelIndex << " index " << g;
        }
    }
}

TEST_F(RoadBuilderTest, TheScaleProfileLeavesTheRandomStreamAsItWas)
{
    const uint64_t before = engine::Random::GetSeed();
    const float s = RoadBuilder::GetScale(7, 40, 12);
    // GetScale seeds the stream for its own draws and has to put it back. Otherwise each scale
    // would reset the stream and the obstacle patterns would follow from the level alone.
    EXPECT_EQ(engine::Random::GetSeed(), before);
    EXPECT_GE(s, 0.92f);
    EXPECT_LE(s, 1.08f);
}

TEST_F(RoadBuilderTest, TwoBuildsOfALevelShareTheScalesButNotThePatterns)
{
    for (int levelIndex : {12, 56}) {
        Level a;
        engine::Random::InitState(1);
        const auto first = builder->BuildLevel(db, a, levelIndex);  // a copy: the list is reused
        Level b;
        // Another seed changes the patterns. The scales come from a stream seeded with the level
        // index, so they stay the same.
        engine::Random::InitState(2);
        const auto& second = builder->BuildLevel(db, b, levelIndex);
        ASSERT_EQ(first.size(), second.size());
        // Different types already count as different patterns.
        bool patternsDiffer = a.levelPlatformTypeID != b.levelPlatformTypeID;
        for (std::size_t k = 0; k < first.size(); ++k) {
            EXPECT_EQ(first[k].scale, second[k].scale) << "record " << k;
            // The order matters: once patternsDiffer is true, std::equal is not called. It
            // therefore runs on records of one type, which have equal lengths, and does not read
            // past the end of the second array.
            patternsDiffer = patternsDiffer
                || !std::equal(
                    first[k].data.begin(), first[k].data.end(), second[k].data.begin(), second[k].data.end());
        }
        EXPECT_TRUE(patternsDiffer) << "level " << levelIndex;
    }
}

TEST_F(RoadBuilderTest, TheTopPlatformIsUnturnedAndScaledByThePhaseOfItsLevel)
{
    for (int levelIndex : {0, 1, 20, 56, 450}) {
        Level level;
        const auto& platforms = builder->BuildLevel(db, level, levelIndex);
        const Level::LevelBytes& top = platforms.back();

        const uint64_t saved = engine::Random::GetSeed();
        // Repeats the draws behind the scale: seed with the level index, drop the first draw, take
        // the second as the phase.
        engine::Random::InitState(levelIndex);
        engine::Random::Range(0.0f, 10.0f);
        const float phase = engine::Random::Range(0.0f, 3.1415927f);
        engine::Random::SetSeed(saved);

        // The phase lies between 0 and pi, where the sine is not negative, so the top platform's
        // scale is between 0.92 and 1.
        const float s = 1.0f - 0.08f * std::sin(phase);
        EXPECT_FLOAT_EQ(top.scale.x, s);
        EXPECT_EQ(top.scale, engine::Vector3(s, s, s));
        // Index 0 times the step is no turn at all, whatever the twist of the level.
        EXPECT_EQ(top.rotate, engine::Quaternion(1, 0, 0, 0)) << "level " << levelIndex;
    }
}

// ---- Guards against rule data set by code ----

TEST_F(RoadBuilderTest, AnEndlessRowSetByCodeIsReplacedByTheDefaultRow)
{
    // Whole-number draws exclude their upper bound, so a dense stretch of 0 up to 1 has no
    // platforms and the list would never reach its length.
    UseOnlyRow(Row(40, 0, 1, 10, 50, 0, 1));
    engine::LogCapture log;
    Level level;
    EXPECT_EQ(builder->BuildLevel(db, level, 0).size(), 40u);
    // The default row is 40 long too, so the size above cannot show that the row was replaced. The
    // logged error does.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "cannot build a level"), 1);
}

TEST_F(RoadBuilderTest, ARowWithABackwardsDenseRangeStillBuildsWithItsShortestStretch)
{
    // Not refused at build time: the dense draw then always gives sectorLenMin.
    UseOnlyRow(Row(30, 0, 0, 100, 100, 6, 2));
    engine::LogCapture log;
    Level level;
    // Five stretches of six platforms, the row's sectorLenMin, fill the 30.
    EXPECT_EQ(builder->BuildLevel(db, level, 0).size(), 30u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(RoadBuilderTest, AnEmptyLoopListFallsBackToTheDefaultRowWithTheLoopLength)
{
    builder->mRoadSetting.clear();
    builder->mRoadLoop.clear();
    engine::LogCapture log;
    Level level;
    // The fallback row gets the loop's length like any other: 100 + 2 * 3 = 106.
    EXPECT_EQ(builder->BuildLevel(db, level, 3).size(), 106u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "mRoadLoop is empty"), 1);
}

TEST_F(RoadBuilderTest, ANegativeLevelIndexBuildsLevelZerosRules)
{
    engine::LogCapture log;
    Level level;
    // The index is treated as 0 and the fault is logged, so no row before the start of the list is
    // read.
    EXPECT_EQ(&builder->GetSettings(-3), &builder->mRoadSetting[0]);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "negative"), 1);
}

TEST_F(RoadBuilderTest, ADatabaseWithoutTypesBuildsNothingAndSaysSo)
{
    db.levelPlatformTypes.clear();
    engine::LogCapture log;
    Level level;
    // Level 60 would draw from the late types, so the check for an empty type list has to come
    // before any type is looked up.
    EXPECT_TRUE(builder->BuildLevel(db, level, 60).empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no platform types"), 1);
}

TEST_F(RoadBuilderTest, TheSceneGeneratorIsTheInstanceUntilItIsDestroyed)
{
    EXPECT_EQ(RoadBuilder::Instance.Get(), builder);
    engine::GameObject* holder = builder->gameObject();
    holder->SetParent(nullptr);
    engine::Destroy(holder);
    // The destroy waits for the flush, so without it Instance would still be set.
    engine::Scene::Current().FlushDestroys();
    // The reference turns false once its object is gone, so testing it is enough to find out
    // whether a generator exists.
    EXPECT_FALSE(RoadBuilder::Instance);
}

}  // namespace
