#pragma once
// A clean engine with no bridge, Sequence back at 1 and a default desktop host.
#include <string>
#include <vector>

#include "bridge/mirelo_bridge.h"
#include "bridge/mirelo_plat_desktop.h"
#include "engine/core/game_object.h"
#include "support/engine_fixture.h"

namespace bridgetest {

// Counts how often each advert outcome ran.
struct Outcomes {
    int ok = 0;
    int fail = 0;
    Mirelo::Action Ok()
    {
        return [this] { ++ok; };
    }
    Mirelo::Action Fail()
    {
        return [this] { ++fail; };
    }
};

class BridgeTest : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ResetBridge();
    }
    void TearDown() override
    {
        EngineTest::TearDown();
        ResetBridge();
    }
    static void ResetBridge()
    {
        Mirelo::MireloBridge::ResetStatics();
        Mirelo::MireloPlatDesktop::Defaults() = {};
    }

    // A bridge on its own scene object, as the scene set-up makes it.
    static Mirelo::MireloBridge* MakeBridge(std::string objectName = std::string(Mirelo::MireloBridge::kObjectName))
    {
        return engine::GameObject::Create(std::move(objectName))->AddComponent<Mirelo::MireloBridge>();
    }
    // A bridge that has run its start-up, with the start-up's host call taken away.
    static Mirelo::MireloBridge* StartedBridge()
    {
        Mirelo::MireloBridge* bridge = MakeBridge();
        Frames(1);
        Host().TakeCalls();
        return bridge;
    }
    static Mirelo::MireloPlatDesktop& Host() { return *Mirelo::MireloPlatDesktop::Active(); }
    static std::vector<Mirelo::HostCall> TakeCalls() { return Host().TakeCalls(); }
    static void Message(const std::string& json) { Mirelo::MireloBridge::Ins->OnMsgByNative(json); }
};

}  // namespace bridgetest
