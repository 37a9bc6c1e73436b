#pragma once
// The whole game screen headless, as the game runs it: the engine wired as in
// the game (tweens, physics, loopback sound), an in-memory preference store
// the test prepares first, the scene of BuildGameScene, and time through the
// frame loop at 60 frames a second. Presses go through the real event system
// at the middle of the screen, where the play surface is.
#include <functional>
#include <string>

#include "app/app_setup.h"
#include "app/game_app.h"
#include "audio/sound_mgr.h"
#include "bridge/mirelo_bridge.h"
#include "bridge/mirelo_plat_desktop.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/preference_store.h"
#include "engine/setup/engine_setup.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/event_system.h"
#include "engine/ui/screen.h"
#include "game/ball/player_controller.h"
#include "game/ball/zorbel_config.h"
#include "game/progress/actor_data.h"
#include "game/progress/storage_zorbel.h"
#include "game/scene/setup/game_scene.h"
#include "game/screen/dialogs/dlg_game_over.h"
#include "game/screen/dialogs/dlg_game_revive.h"
#include "game/screen/dialogs/dlg_setting.h"
#include "game/screen/zorbel_activity.h"
#include "game/screen/zorbel_table.h"
#include "game/tower/level_controller.h"
#include "support/engine_fixture.h"

namespace balltest {

class GameScreenTest : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        engine::Log::SetStderrEnabled(false);
        engine::PreferenceStore::OpenInMemory();
    }

    void TearDown() override
    {
        engine::ShutdownEngine();
        engine::PreferenceStore::Close();
        engine::Log::SetStderrEnabled(true);
        EngineTest::TearDown();
    }

    // The game, once the saved progress is prepared; the first frame starts a run.
    void StartGame(uint64_t seed = 1)
    {
        engine::Random::InitState(static_cast<int64_t>(seed));
        engine::InstallEngine({engine::HeadlessAudioOutput(), {}, {}});
        Zorbel::BuildGameScene({});
        Frames(2);
        screen = Zorbel::ZorbelActivity::Instance.Get();
        ASSERT_NE(screen, nullptr);
        table = screen->table.Get();
        ball = screen->role.Get();
        tower = screen->levelController.Get();
        ASSERT_TRUE(table && ball && tower);
    }

    static engine::Vector2 Middle()
    {
        return {
            static_cast<float>(engine::Screen::width()) * 0.5f, static_cast<float>(engine::Screen::height()) * 0.5f};
    }
    static void Press() { engine::EventSystem::Current().PointerDown(Middle(), 0); }
    static void Release() { engine::EventSystem::Current().PointerUp(Middle(), 0); }

    static void Play(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Frames until `done` holds, at most `seconds`; whether it came.
    static bool PlayUntil(const std::function<bool()>& done, float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    // After a death the breakup plays in full view before a dialog opens:
    // play on until the revive offer or the game over shows (3 s at most).
    static void WaitForTheDeathBeat()
    {
        PlayUntil([] { return Zorbel::DlgGameRevive::IsShow() || Zorbel::DlgGameOver::IsShow(); }, 3);
    }
    // Holds the finger down until the tower is empty (level index 0 is won so).
    bool HoldToWin()
    {
        Press();
        const bool won = PlayUntil([this] { return tower->PlatformsQueueCount() == 0; }, 20);
        Release();
        return won;
    }

    Zorbel::ZorbelActivity* screen = nullptr;
    Zorbel::ZorbelTable* table = nullptr;
    Zorbel::PlayerController* ball = nullptr;
    Zorbel::LevelController* tower = nullptr;
};

}  // namespace balltest
