#pragma once
// A clean engine for each test: empty scene, fresh clocks and routines.
#include <gtest/gtest.h>

#include "engine/core/loop.h"
#include "engine/core/resources.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace testsupport {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { ResetEngine(); }
    void TearDown() override { ResetEngine(); }

    static void ResetEngine()
    {
        engine::Scene::Current().Clear();
        engine::Resources::Reset();
        engine::RoutineScheduler::Get().Reset();
        engine::FrameLoop::Main().Reset();
        engine::Time::Reset();
    }

    // Runs n frames of dt seconds through the main loop.
    static void Frames(int n, float dt = 1.0f / 60.0f)
    {
        for (int i = 0; i < n; ++i) engine::FrameLoop::Main().RunFrame(dt);
    }
};

}  // namespace testsupport
