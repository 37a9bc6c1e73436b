/*
 * Checks the application root: actions posted to it and drained once a frame, the reference
 * resolution chosen for a screen size, and its exit, destroy and focus handling. Work posted with
 * Post waits in a queue until Frames runs the next drain. The host is reached through callbacks in
 * the static GameApp::services, so each test starts and ends with ResetStatics.
 */
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

#include "app/game_app.h"
#include "engine/core/log.h"
#include "engine/ui/screen.h"
#include "support/app_fixture.h"

using engine::GameObject;

namespace {

class AppRoot : public testsupport::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        GameApp::ResetStatics();
        // Set before the component exists, so that this portrait size is its starting point and
        // not a change to report.
        engine::Screen::SetSize(1080, 1920);
        GameApp::services.notifyOrientation = [this](bool horizontal) { notified.push_back(horizontal); };
        app = GameObject::Create("GameApp")->AddComponent<GameApp>();
    }
    void TearDown() override
    {
        // The service callbacks capture this fixture and sometimes locals of a test body, so they
        // are dropped before anything else is torn down.
        GameApp::ResetStatics();
        AppTest::TearDown();
    }
    GameApp* app = nullptr;
    std::vector<bool> notified;
};

TEST_F(AppRoot, ActionsPostedFromAnotherThreadRunInOrderInOneDrain)
{
    std::vector<std::string> ran;
    std::thread worker([&] {
        app->Post([&] { ran.push_back("A"); });
        app->Post([&] { ran.push_back("B"); });
    });
    // After the join both actions are queued and no other thread touches the list; it is still
    // empty because posting runs nothing.
    worker.join();
    EXPECT_TRUE(ran.empty());
    Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"A", "B"}));
}

// A drain takes just the actions queued before it began. An action that posts itself again
// therefore runs once a frame and can't hold up the frame for ever.
TEST_F(AppRoot, AnActionPostedDuringADrainRunsInTheNextFrame)
{
    std::vector<std::string> ran;
    app->Post([&] {
        ran.push_back("A");
        app->Post([&] { ran.push_back("C"); });
    });
    Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"A"}));
    Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"A", "C"}));
}

TEST_F(AppRoot, AFailingActionIsLoggedAndTheRestStillRun)
{
    engine::LogCapture log;
    bool after = false;
    app->Post([] { throw std::runtime_error("boom"); });
    app->Post([&] { after = true; });
    Frames(1);
    EXPECT_TRUE(after);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "boom"), 1);
}

// Landscape keeps a height of 720 and widens with the aspect ratio: 2400 / 1080 is about 2.22 and
// gives 1600, exactly 2.0 still gives 1450, and exactly 1.8 still gives 1350. A square screen
// counts as portrait.
TEST_F(AppRoot, ReferenceResolutionTable)
{
    struct Case {
        int w, h, rw, rh;
        bool horizontal;
    };
    const Case cases[] = {
        {2400, 1080, 1600, 720, true},
        {1920, 1080, 1350, 720, true},
        {2160, 1080, 1450, 720, true},  // exactly 2.0
        {1800, 1000, 1350, 720, true},  // exactly 1.8
        {1080, 1920, 720, 1280, false},
        {1000, 1000, 720, 1280, false},
    };
    for (const Case& c : cases) {
        const GameApp::Reference r = GameApp::ReferenceFor(c.w, c.h);
        EXPECT_EQ(r.width, c.rw) << c.w << "x" << c.h;
        EXPECT_EQ(r.height, c.rh) << c.w << "x" << c.h;
        EXPECT_EQ(r.horizontal, c.horizontal);
    }
}

TEST_F(AppRoot, TheOrientationRoutineRunsOnlyWhenTheSizeChanges)
{
    Frames(5);
    EXPECT_TRUE(notified.empty());
    engine::Screen::SetSize(2400, 1080);
    Frames(1);
    EXPECT_EQ(notified, (std::vector<bool>{true}));
    EXPECT_EQ(app->GetResolution(), std::make_pair(2400, 1080));
}

TEST_F(AppRoot, ExitWithNoToastStillAsksTheHost)
{
    int exits = 0;
    GameApp::services.requestExit = [&] { ++exits; };
    app->ExitGame();
    EXPECT_EQ(exits, 1);
}

TEST_F(AppRoot, DestroyDetachesFirst)
{
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", parent);
    // No frame runs before the check, so the child has to leave its parent within this call.
    GameApp::Destroy(child);
    EXPECT_EQ(parent->ChildCount(), 0);
}

TEST_F(AppRoot, FocusChangesAreLogged)
{
    engine::LogCapture log;
    engine::Scene::Current().SendApplicationFocus(false);
    EXPECT_TRUE(log.Contains("False"));
}

}  // namespace
