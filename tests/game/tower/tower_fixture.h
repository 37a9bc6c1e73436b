#pragma once
// A scene with one level generator, the built-in level database and a seeded
// random stream; the log stays off stderr (tests read it through LogCapture).
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/tower/level_data_loader.h"
#include "game/tower/level_database.h"
#include "game/tower/road_builder.h"
#include "support/engine_fixture.h"

namespace towertest {

class TowerTest : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        engine::Log::SetStderrEnabled(false);
        builder = engine::GameObject::Create("RoadBuilder")->AddComponent<Zorbel::RoadBuilder>();
        builder->ApplyRules(Zorbel::BuiltInRoadRules());
        db = Zorbel::BuiltInLevelDatabase();
        engine::Random::InitState(20240611);
    }
    void TearDown() override
    {
        EngineTest::TearDown();
        engine::Log::SetStderrEnabled(true);
    }

    // A generator whose rows are all `row`, so every level uses it.
    void UseOnlyRow(const Road::RoadSettings& row)
    {
        builder->mRoadSetting = {row};
        builder->mRoadLoop = {row};
    }

    Zorbel::RoadBuilder* builder = nullptr;
    Zorbel::LevelDatabase db;
};

inline int CountZeros(const Zorbel::ByteArray& bytes)
{
    int zeros = 0;
    for (uint8_t b : bytes) zeros += b == 0 ? 1 : 0;
    return zeros;
}

inline int CountZeros(const std::vector<int>& list)
{
    int zeros = 0;
    for (int v : list) zeros += v == 0 ? 1 : 0;
    return zeros;
}

}  // namespace towertest
