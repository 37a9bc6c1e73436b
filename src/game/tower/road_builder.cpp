/*
 * BuildLevel turns a level index into platform records: it draws a platform type, takes a rule row
 * from GetSettings, then alternates main and sector stretches until the row's length is reached.
 * BuildSector makes each stretch, drawing one mask with FillArrayWall and giving every platform
 * its own scale and turn from GetScale and Twist. The segment count in piece has to be set before
 * BuildSector runs, since it sizes the mask. Adding, dropping or reordering a draw from the shared
 * random stream changes the levels that a given seed produces.
 */
#include "game/tower/road_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "app/exten_system.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/types.h"
#include "game/tower/level_database.h"

namespace Zorbel {
namespace {

constexpr float kPi = 3.1415927f;
constexpr float kScaleAmplitude = -0.08f;
constexpr int kLateLevel = 50;  // from here on only the late platform types appear

}  // namespace

engine::Handle<RoadBuilder> RoadBuilder::Instance;

RoadBuilder::~RoadBuilder()
{
    // A generator that a later Awake replaced must not clear the newer registration.
    if (Instance.Get() == this) Instance.Reset();
}

void RoadBuilder::Awake() { Instance = this; }

void RoadBuilder::ApplyRules(const RoadRules& rules)
{
    mRotateStep = rules.mRotateStep;
    mRoadSetting = rules.mRoadSetting;
    mRoadLoop = rules.mRoadLoop;
}

std::vector<Level::LevelBytes>& RoadBuilder::BuildLevel(const LevelDatabase& db, Level& entity, int level)
{
    data.clear();
    if (tmpRandom1.empty()) tmpRandom1 = {2, 3, 5, 6, 7};

    const int typeCount = static_cast<int>(db.levelPlatformTypes.size());
    // This path makes no random draw and returns the emptied list, with the entity's type set to
    // null.
    if (typeCount == 0) {
        engine::Log::Error("RoadBuilder: the level database has no platform types; level " + std::to_string(level)
            + " has no platforms");
        entity.levelPlatformTypeID = 0;
        entity.levelPlatformType = nullptr;
        return data;
    }
    int t = engine::Random::Range(0, typeCount);
    entity.levelPlatformTypeID = t;
    if (level >= kLateLevel) {
        // The early draw is still made, so the stream advances the same way.
        const int late = ExtenSystem::GetRandomItem(tmpRandom1);
        if (late >= 0 && late < typeCount)
            t = late;
        else
            engine::Log::Error("RoadBuilder: late platform type " + std::to_string(late) + " missing (only "
                + std::to_string(typeCount) + " types); keeping type " + std::to_string(t));
        entity.levelPlatformTypeID = t;
    }
    entity.levelPlatformType = db.levelPlatformTypes[static_cast<std::size_t>(t)];
    piece = entity.levelPlatformType ? entity.levelPlatformType->elementsAmount : 0;
    if (piece < 0) {
        engine::Log::Error("RoadBuilder: platform type " + std::to_string(t) + " has " + std::to_string(piece)
            + " segments; building rings without segments");
        piece = 0;
    }

    const Road::RoadSettings* rule = &GetSettings(level);
    if (!CanBuildLevel(*rule)) {
        // The loader refuses such rows; this guards rows set by code so a
        // build can never loop for ever.
        engine::Log::Error("RoadBuilder: the rule row for level " + std::to_string(level)
            + " cannot build a level; using the default row");
        fallbackRow_ = Road::RoadSettings{};
        rule = &fallbackRow_;
    }

    if (rule->startEmpty >= 1) BuildSector(0, rule->startEmpty, rule->length, level, 0);
    int pos = rule->startEmpty;
    while (pos < rule->length) {
        // Clamped to the platforms left: at pos 95 of 100 a draw of 12 becomes 5. A draw of 0
        // skips the main stretch for this round.
        const int a = std::min(engine::Random::Range(0, rule->sectorLenRandom), rule->length - pos);
        if (a >= 1) {
            BuildSector(pos, a, rule->length, level, rule->fillMain);
            pos += a;
        }
        // Evaluated even when the main stretch filled the level: the clamp makes it add nothing then.
        const int b = std::min(engine::Random::Range(rule->sectorLenMin, rule->sectorLenMax), rule->length - pos);
        if (b >= 1) {
            BuildSector(pos, b, rule->length, level, rule->fillSector);
            pos += b;
        }
    }

    // Scales and turns were worked out from the index counted from the top, so whole records are
    // reversed only after the last stretch.
    std::reverse(data.begin(), data.end());
    return data;
}

Road::RoadSettings& RoadBuilder::GetSettings(int i)
{
    if (i < 0) {
        engine::Log::Error("RoadBuilder: level index " + std::to_string(i) + " is negative; using level 0's rules");
        i = 0;
    }
    const int n = static_cast<int>(mRoadSetting.size());
    // Each row of the first list serves two levels in a row: with 10 rows it covers levels 0 to
    // 19, and levels 4 and 5 share row 2. An empty list fails this test, which keeps the modulo
    // below from dividing by zero.
    if (static_cast<int64_t>(i) < 2 * static_cast<int64_t>(n)) {
        const int r = (i / 2) % n;
        engine::Log::Info("SN= " + std::to_string(r));
        return mRoadSetting[static_cast<std::size_t>(r)];
    }
    const int64_t j = static_cast<int64_t>(i) - 2 * static_cast<int64_t>(n);
    // With 10 rows in the first list, level 30 gives j = 10 and length 120; from level 70 on the
    // length stays at 200.
    const int64_t length = std::max<int64_t>(std::min<int64_t>(2 * j + 100, 200), 100);
    if (mRoadLoop.empty()) {
        engine::Log::Error("RoadBuilder: mRoadLoop is empty; level " + std::to_string(i) + " uses the default row");
        fallbackRow_ = Road::RoadSettings{};
        fallbackRow_.length = static_cast<int32_t>(length);
        return fallbackRow_;
    }
    const int r = static_cast<int>(j % static_cast<int64_t>(mRoadLoop.size()));
    engine::Log::Info("SN2= " + std::to_string(r));
    Road::RoadSettings& row = mRoadLoop[static_cast<std::size_t>(r)];
    // Written into the stored row itself, so a reference kept from an earlier call sees the newest
    // length.
    row.length = static_cast<int32_t>(length);
    return row;
}

void RoadBuilder::BuildSector(int platIndex, int len, int fullLen, int levelNum, int fill)
{
    m_mask.assign(static_cast<std::size_t>(std::max(piece, 0)), 0);
    // The depth is that of the stretch's first platform and holds for all of it: a stretch
    // starting at 45 of 100 counts as upper half even where it runs past the middle.
    FillArrayWall(m_mask, piece, fill, static_cast<float>(platIndex) / static_cast<float>(fullLen));
    // With mRotateStep at -1.5, level 100 has a twist of 0.2 and a step of -1.7, so platform 10 is
    // turned by -17 degrees.
    const float stepPerPlatform = mRotateStep - Twist(levelNum);

    for (int g = platIndex; g < platIndex + len; ++g) {
        const float s = GetScale(g, fullLen, levelNum);
        ByteArray bytes(m_mask.size());
        for (std::size_t k = 0; k < m_mask.size(); ++k) bytes[k] = static_cast<uint8_t>(m_mask[k]);
        Level::LevelBytes record(std::move(bytes));
        record.scale = engine::Vector3(s, s, s);
        // About the vertical axis, the same way the tower spins.
        record.rotate = engine::EulerDegrees(0.0f, stepPerPlatform * static_cast<float>(g), 0.0f);
        data.push_back(std::move(record));
    }
}

void RoadBuilder::FillArrayWall(std::vector<int>& list, int count, int percFill, float depth)
{
    const int length = static_cast<int>(list.size());
    // Writes past the list's end are dropped rather than trusted.
    const auto set = [&list, length](int index, int value) {
        if (index >= 0 && index < length) list[static_cast<std::size_t>(index)] = value;
    };
    const auto get = [&list, length](int index) {
        return index >= 0 && index < length ? list[static_cast<std::size_t>(index)] : 0;
    };

    int ones = 0;
    for (int i = 0; i < count; ++i) {
        const int obstacle = engine::Random::Range(0, 100) < percFill ? 1 : 0;
        set(i, obstacle);
        ones += obstacle;
    }
    // A ring of obstacles only cannot be passed: open one segment.
    if (ones == count) {
        set(engine::Random::Range(0, count), 0);
        // Keeps the count true, so the single-gap test below also catches a ring opened just now.
        ones = count - 1;
    }
    // Near the top a single gap is too tight a start: open a second one,
    // if possible not next to the first (neighbours by index, no wrap-around).
    if (depth < 0.5f && count >= 4 && ones == count - 1) {
        int z = 0;
        while (z < count && get(z) != 0) ++z;
        int c = z;
        for (int attempt = 0; attempt < 10; ++attempt) {
            // c starts on the gap z, so at least one draw is made. With z = 2, draws of 1, 2 and 3
            // are rejected; the tenth draw is used without this test.
            if (c < z - 1 || c > z + 1) break;
            c = engine::Random::Range(0, length);
        }
        set(c, 0);
    }
}

float RoadBuilder::GetScale(int i, int count, int level)
{
    const uint64_t saved = engine::Random::GetSeed();
    // Seeding with the level on every call gives all platforms the same freq and phase, so the
    // wave runs on unbroken across stretches.
    engine::Random::InitState(level);
    const float freq = engine::Random::Range(0.0f, 10.0f);
    const float phase = engine::Random::Range(0.0f, kPi);
    // freq counts half waves over the tower: 4 gives two full waves. The sine stays within -1 and
    // 1, so the scale stays between 0.92 and 1.08.
    const float v = std::sin(phase + static_cast<float>(i) / static_cast<float>(count) * kPi * freq);
    engine::Random::SetSeed(saved);
    return 1.0f + kScaleAmplitude * v;
}

float RoadBuilder::Twist(int levelNum)
{
    const float w = std::min(static_cast<float>(levelNum) / 50.0f * 0.1f, 0.8f);
    // Level 49 works out at 0.098 and is cut to 0, while level 50 reaches 0.1 and keeps it; the
    // cap of 0.8 is met at level 400.
    return w < 0.1f ? 0.0f : w;
}

}  // namespace Zorbel
