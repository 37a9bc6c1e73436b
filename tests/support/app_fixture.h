#pragma once
// An engine with the tween manager wired into the frame loop, as the game runs it.
#include "engine/tween/tween_manager.h"
#include "engine/ui/event_system.h"
#include "engine/ui/screen.h"
#include "support/engine_fixture.h"

namespace testsupport {

class AppTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        engine::TweenManager::ResetInstance();
        engine::EventSystem::Current().Reset();
        engine::Screen::Reset();
        auto& hooks = engine::FrameLoop::Main().hooks();
        hooks.fixedTweens
            = [](float dt) { engine::TweenManager::Instance().Update(engine::UpdateType::Fixed, dt, dt); };
        hooks.frameTweens = [](float scaled, float unscaled) {
            engine::TweenManager::Instance().Update(engine::UpdateType::Normal, scaled, unscaled);
        };
    }
    void TearDown() override
    {
        engine::TweenManager::ResetInstance();
        engine::FrameLoop::Main().hooks() = {};
        EngineTest::TearDown();
        engine::EventSystem::Current().Reset();
        engine::Screen::Reset();
    }
};

}  // namespace testsupport
