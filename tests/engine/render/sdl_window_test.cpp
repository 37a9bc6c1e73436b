// The SDL window's input path: synthetic SDL events in, platform callbacks out.
#include <SDL.h>
#include <gtest/gtest.h>
#include <vector>

#include "offscreen_window.h"

namespace {

using engine::PointerPhase;

// Borrows the shared window and points its callbacks at the vectors and counters below. The Push
// helpers only queue events with SDL; nothing is recorded until the test calls PollEvents.
class SdlWindowInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = testsupport::SharedWindow().window;
        if (!window) GTEST_SKIP() << "no window here: " << testsupport::SharedWindow().error;
        // Drained before the recording callbacks are set, so these events do not land in a test's
        // counts.
        window->PollEvents();  // whatever the window sent while opening
        // A reference, so the assignments below change the window's own callbacks.
        auto& cb = window->callbacks();
        cb = {};
        cb.pointer = [this](const engine::PointerEvent& e) { pointers.push_back(e); };
        cb.back = [this] { ++backs; };
        cb.quit = [this] { ++quits; };
        cb.focus = [this](bool f) { focus.push_back(f); };
        cb.key = [this](engine::PlatformKey k) { keys.push_back(k); };
    }
    void TearDown() override
    {
        // The callbacks hold `this`, and the window outlives the fixture, so they must go before
        // it does. The window is null when SetUp skipped, as TearDown still runs then.
        if (window) window->callbacks() = {};
    }
    static void PushMouse(Uint32 type, int x, int y, Uint32 which = 0)
    {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the member filled in has to be the one that goes with the type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    static void PushKey(SDL_Keycode key, Uint32 type = SDL_KEYDOWN)
    {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }
    static void PushFinger(Uint32 type, SDL_FingerID id, float x, float y)
    {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        // SDL gives finger positions as fractions of the window, 0 to 1, not as pixels.
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }

    // Borrowed from SharedWindow, not owned; null where no window can be made.
    engine::SdlWindow* window = nullptr;
    std::vector<engine::PointerEvent> pointers;
    std::vector<bool> focus;
    std::vector<engine::PlatformKey> keys;
    int backs = 0;
    int quits = 0;
};

TEST_F(SdlWindowInput, AMousePressDragAndReleaseIsPointerZeroDownMoveUp)
{
    PushMouse(SDL_MOUSEMOTION, 5, 5);  // hovering without a press is not a finger
    PushMouse(SDL_MOUSEBUTTONDOWN, 90, 160);
    PushMouse(SDL_MOUSEMOTION, 95, 170);
    PushMouse(SDL_MOUSEBUTTONUP, 95, 170);
    window->PollEvents();
    // Four events went in; the hover before the press is the one left out.
    ASSERT_EQ(pointers.size(), 3u);
    EXPECT_EQ(pointers[0].phase, PointerPhase::Down);
    EXPECT_EQ(pointers[0].pointerId, 0);
    EXPECT_FLOAT_EQ(pointers[0].position.x, 90);
    EXPECT_FLOAT_EQ(pointers[0].position.y, 160);
    EXPECT_EQ(pointers[1].phase, PointerPhase::Move);
    EXPECT_EQ(pointers[2].phase, PointerPhase::Up);
}

TEST_F(SdlWindowInput, MouseEventsMadeFromTouchesAreNotCountedTwice)
{
    // SDL marks mouse events it makes from touches with this id. The finger event already reports
    // the same touch.
    PushMouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID);
    window->PollEvents();
    EXPECT_TRUE(pointers.empty());
}

TEST_F(SdlWindowInput, EachFingerIsItsOwnPointerInSurfacePixels)
{
    PushFinger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
    PushFinger(SDL_FINGERDOWN, 78, 0.1f, 0.1f);
    PushFinger(SDL_FINGERUP, 77, 0.5f, 0.25f);
    PushFinger(SDL_FINGERMOTION, 99, 0.5f, 0.5f);  // never went down: ignored
    window->PollEvents();
    ASSERT_EQ(pointers.size(), 3u);
    // Fingers are numbered from 1 in the order they go down, leaving 0 to the mouse: 77 becomes 1,
    // 78 becomes 2, and 77 keeps its 1 until it lifts.
    EXPECT_EQ(pointers[0].pointerId, 1);
    EXPECT_EQ(pointers[1].pointerId, 2);
    EXPECT_EQ(pointers[2].pointerId, 1);
    EXPECT_EQ(pointers[2].phase, PointerPhase::Up);
    EXPECT_FLOAT_EQ(pointers[0].position.x, 0.5f * window->width());
    EXPECT_FLOAT_EQ(pointers[0].position.y, 0.25f * window->height());
    // The window is shared, so a finger left down here would still be down in the next test.
    PushFinger(SDL_FINGERUP, 78, 0.1f, 0.1f);
    window->PollEvents();
}

TEST_F(SdlWindowInput, EscapeIsTheBackKeyOnItsReleaseAndF12IsReported)
{
    PushKey(SDLK_ESCAPE);
    PushKey(SDLK_F12);
    window->PollEvents();
    // The press alone must not go back; F12, by contrast, is reported without a release.
    EXPECT_EQ(backs, 0);
    PushKey(SDLK_ESCAPE, SDL_KEYUP);
    window->PollEvents();
    EXPECT_EQ(backs, 1);
    // Just F12: Escape goes to the back callback and not to this one as well.
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0], engine::PlatformKey::F12);
}

TEST_F(SdlWindowInput, ClosingTheWindowAsksToQuit)
{
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    window->PollEvents();
    EXPECT_EQ(quits, 1);
}

TEST(SdlWindowCreate, OnlyOneWindowAtATime)
{
    // This call also makes the window if no test has yet, so the Create below is sure to be the
    // second.
    if (!testsupport::SharedWindow().window) GTEST_SKIP() << "no window here";
    std::string error;
    EXPECT_EQ(engine::SdlWindow::Create({}, error), nullptr);
    EXPECT_FALSE(error.empty());
}

}  // namespace
