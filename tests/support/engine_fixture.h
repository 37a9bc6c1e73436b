#pragma once
// A clean engine for each test: empty scene, fresh clocks and routines, and
// every static state the binary links put back (engine/core/static_resets.h).
#include <gtest/gtest.h>

#include "engine/core/loop.h"
#include "engine/core/resources.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"
#include "engine/core/static_resets.h"
#include "engine/core/time.h"

namespace testsupport {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { ResetEngine(); }
    void TearDown() override { ResetEngine(); }

    static void ResetEngine() { engine::StaticResets::ResetAll(); }

    // Runs n frames of dt seconds through the main loop.
    static void Frames(int n, float dt = 1.0f / 60.0f)
    {
        for (int i = 0; i < n; ++i) engine::FrameLoop::Main().RunFrame(dt);
    }
};

}  // namespace testsupport
