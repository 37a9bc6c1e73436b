#pragma once
// The level generator: turns a level index into the platform records of a
// Level. It picks the platform type, cuts the tower into stretches, gives
// each stretch one obstacle pattern drawn from a rule row's chances, and
// gives each platform a scale from a per-level sine profile and a turn that
// grows step by step down the tower.
//
// Every random number comes from the shared engine::Random stream, in a fixed
// order (type, then per stretch: its length, then its pattern), so a seeded
// run reproduces its levels. The scale profile re-seeds the stream with the
// level index for two draws and puts the stream back, so it depends on the
// level alone.
//
// While building, platforms are counted from the top (generator index 0 is
// where play starts); the finished list is reversed to bottom first.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/tower/level.h"
#include "game/tower/road_rules.h"
#include "game/tower/road_settings.h"

namespace Zorbel {

class LevelDatabase;

class RoadBuilder : public engine::Component {
public:
    // The scene's one generator; set at creation, empty once it is destroyed.
    static engine::Handle<RoadBuilder> Instance;

    // Editor data (road_builder.json).
    float mRotateStep = -1.5f;
    std::vector<Road::RoadSettings> mRoadSetting;
    std::vector<Road::RoadSettings> mRoadLoop;

    // Platform types allowed from level index 50 on; filled by the first build.
    std::vector<int> tmpRandom1;
    // Working state of a build; `data` is the output and is reused by the next build.
    std::vector<Level::LevelBytes> data;
    int piece = 0;
    std::vector<int> m_mask;

    RoadBuilder() = default;
    RoadBuilder(const RoadBuilder& other) = default;
    ~RoadBuilder() override;

    void Awake() override;
    std::unique_ptr<engine::Component> CloneComponent() const override { return CloneAs(*this); }

    // Takes the editor data of a loaded rules file.
    void ApplyRules(const RoadRules& rules);

    // Builds level `level` (0-based): writes the type into entity and returns
    // the platform records bottom first. The list belongs to the generator
    // and is emptied by the next build: callers copy it.
    std::vector<Level::LevelBytes>& BuildLevel(const LevelDatabase& db, Level& entity, int level);

    // The rule row of level index i. Rows of the repeating list get their
    // length rewritten (100 + 2 per level past the first list, at most 200).
    Road::RoadSettings& GetSettings(int i);

    // Appends len platforms from generator index platIndex, all with one
    // obstacle pattern drawn with fill percent.
    void BuildSector(int platIndex, int len, int fullLen, int levelNum, int fill);

    // Draws the obstacle pattern of one ring into the first count entries of
    // list. Every ring keeps a gap; in the upper half of the tower (depth
    // below 0.5) a ring of four or more with a single gap gets a second one.
    static void FillArrayWall(std::vector<int>& list, int count, int percFill, float depth);

    // Uniform scale of the platform at generator index i: a sine wave of
    // 8 percent amplitude along the tower whose frequency and phase depend on
    // the level only. Leaves the shared random stream as it found it.
    static float GetScale(int i, int count, int level);

    // Extra turn per platform subtracted from mRotateStep: none before level
    // index 50, then 0.1 growing by 0.002 per level, at most 0.8.
    static float Twist(int levelNum);

private:
    Road::RoadSettings fallbackRow_;  // used when the rule data cannot serve a level
};

}  // namespace Zorbel
