// The game in an (off-screen) window: a finger held while the window loses
// focus is let go, as a real release would be, and the music waits for the
// focus to come back.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/core/loop.h"
#include "engine/platform/preference_store.h"
#include "engine/setup/engine_setup.h"
#include "engine/ui/screen.h"
#include "game/ball/player_controller.h"
#include "game/scene/setup/game_scene.h"
#include "main/command_line.h"
#include "main/window_session.h"

namespace {

// The window id comes from the window whose GL context is current, so a session must be open
// before this is called. The event is only queued here; it takes effect when a later frame polls
// events.
void PushWindowEvent(Uint8 which)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    SDL_PushEvent(&e);
}

// Queues a left button event at the centre of the screen. As with window events, a frame must run
// before the game sees it.
void PushMouse(Uint32 type)
{
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = engine::Screen::width() / 2;
    e.button.y = engine::Screen::height() / 2;
    e.button.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    SDL_PushEvent(&e);
}

TEST(WindowFocus, LosingFocusLetsGoOfTheFingerAndHoldsTheMusic)
{
    Zorbel::CommandLine options;
    options.windowWidth = 360;
    options.windowHeight = 640;
    std::string error;
    // Opened before the engine is installed, so that a machine without a usable window can skip
    // the test with nothing to shut down.
    std::unique_ptr<Zorbel::WindowSession> window = Zorbel::WindowSession::Open(options, true, error);
    if (!window) GTEST_SKIP() << "no off-screen window here: " << error;

    engine::PreferenceStore::OpenInMemory();
    // The polling callback holds window by reference, so the window must outlive the installed
    // engine. Pushed events reach the game through this callback, which is why each push below is
    // followed by at least one frame.
    engine::InstallEngine({engine::HeadlessAudioOutput(), [&window] { window->PollEvents(); }, {}});
    Zorbel::BuildGameScene({});
    engine::FrameLoop& loop = engine::FrameLoop::Main();
    auto frames = [&loop](int n) {
        for (int i = 0; i < n; ++i) loop.RunFrame(1.0f / 60.0f);
    };
    // The scene needs some frames to start before the player controller is looked up.
    frames(5);

    Zorbel::PlayerController* ball = Zorbel::PlayerController::instance.Get();
    ASSERT_NE(ball, nullptr);
    PushMouse(SDL_MOUSEBUTTONDOWN);
    frames(1);
    // Shows that the press arrived. No button release is ever pushed, so the change to false below
    // can come only from the loss of focus.
    EXPECT_TRUE(ball->mouseDown);

    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    frames(1);
    EXPECT_FALSE(ball->mouseDown);
    EXPECT_TRUE(engine::Audio::IsPaused());

    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    frames(1);
    EXPECT_FALSE(engine::Audio::IsPaused());

    // The engine goes first because its polling callback still refers to the window.
    engine::ShutdownEngine();
    window->Close();
    engine::PreferenceStore::Close();
}

void PushKey(Uint32 type, SDL_Keycode key)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    SDL_PushEvent(&e);
}

// Presses and releases both keys that mean back, counting calls of onBack, and checks that the
// game turns the screen saver off even when SDL is told to allow it.
TEST(WindowKeys, TheBackKeyActsWhenReleasedAndTheScreenStaysAwakeDuringPlay)
{
    // SDL alone would let the screen saver run; the game must stop it itself.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    Zorbel::CommandLine options;
    options.windowWidth = 360;
    options.windowHeight = 640;
    std::string error;
    std::unique_ptr<Zorbel::WindowSession> window = Zorbel::WindowSession::Open(options, true, error);
    if (!window) GTEST_SKIP() << "no off-screen window here: " << error;
    int backs = 0;
    window->onBack = [&backs] { ++backs; };

    engine::PreferenceStore::OpenInMemory();
    engine::InstallEngine({engine::HeadlessAudioOutput(), [&window] { window->PollEvents(); }, {}});
    Zorbel::BuildGameScene({});
    engine::FrameLoop& loop = engine::FrameLoop::Main();
    auto frames = [&loop](int n) {
        for (int i = 0; i < n; ++i) loop.RunFrame(1.0f / 60.0f);
    };
    frames(5);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());

    // Escape and the Android back key must behave alike.
    for (const SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        SCOPED_TRACE(SDL_GetKeyName(key));
        const int before = backs;
        PushKey(SDL_KEYDOWN, key);
        // Several frames with the key held, so that an action on the press, even one a frame late,
        // would show in the count.
        frames(3);
        EXPECT_EQ(backs, before);
        PushKey(SDL_KEYUP, key);
        frames(1);
        // The release uses up the press, which is why the second release below must leave the
        // count at before + 1.
        EXPECT_EQ(backs, before + 1);
        // A release with no press before it (the press went to another window) is nothing.
        PushKey(SDL_KEYUP, key);
        frames(1);
        EXPECT_EQ(backs, before + 1);
    }

    engine::ShutdownEngine();
    window->Close();
    engine::PreferenceStore::Close();
    // Hints belong to the whole process, so the override is cleared for tests that run after this
    // one.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, nullptr);
}

}  // namespace
