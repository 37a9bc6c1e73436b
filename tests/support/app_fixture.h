#pragma once
// An engine wired into the frame loop as the game wires it (tweens, physics),
// without sound output.
#include "engine/setup/engine_setup.h"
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
        engine::InstallEngine({});
    }
    void TearDown() override
    {
        engine::ShutdownEngine();
        EngineTest::TearDown();
    }
};

}  // namespace testsupport
