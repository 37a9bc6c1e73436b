#pragma once
// The window and input side of the platform, as the game runner sees it:
// one surface to draw on, and the events of a frame handed to callbacks.
// The SDL window (sdl_window.h) is the desktop implementation, the canvas of
// a web page (web_window.h) the browser's; Android will be another. Nothing
// here names SDL.
//
// Pointer positions are pixels of the drawable surface, (0, 0) at the top
// left. The mouse is pointer 0 (a press of the left button is a finger down);
// touches are pointers 1 and up, one per finger while it is down.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/types.h"

namespace engine {

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    int pointerId = 0;
    Vector2 position{0, 0};
};

// Keys the game reacts to besides the back key (Escape, reported as `back`).
// F11 is reported after the platform has already switched fullscreen itself.
enum class PlatformKey { F11, F12, Other };

struct WindowOptions {
    int width = 720;
    int height = 1280;
    std::string title = "Zorbel";
    bool offscreen = false;
    bool vsync = true;
    bool fullscreen = false;
};

class Platform;

// Prepares the process for the window to come. Call it before any other thread
// starts: it may set the environment, which is safe only while no other thread reads it.
void PreparePlatformWindow();
// The window of the platform this build is for (one per process); null with
// a one-line reason in `error` when none can be made.
std::unique_ptr<Platform> CreatePlatformWindow(const WindowOptions& options, std::string& error);
// Keeps the display from dimming or sleeping while the game runs (where the platform allows).
void KeepPlatformScreenAwake();

class Platform {
public:
    struct Callbacks {
        std::function<void()> quit;  // window closed, or the system asks to quit
        std::function<void(bool focused)> focus;  // keyboard focus gained or lost
        std::function<void(bool paused)> pause;  // minimised or sent to the background, and back
        std::function<void(int width, int height)> resize;  // drawable size in pixels changed
        std::function<void(const PointerEvent&)> pointer;
        std::function<void()> back;  // Escape on desktop, the back button on Android
        std::function<void(PlatformKey)> key;
    };

    virtual ~Platform() = default;

    Callbacks& callbacks() { return callbacks_; }
    // Handles every event waiting, calling the callbacks in arrival order.
    virtual void PollEvents() = 0;
    // Shows what was drawn this frame (waits for the display when vsync is on).
    virtual void Present() = 0;
    // Drawable size in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual bool isFullscreen() const = 0;
    virtual void SetFullscreen(bool on) = 0;
    // True when drawing goes to an off-screen surface (no window on any display).
    virtual bool isOffscreen() const = 0;
    // Seconds since the platform started, from a monotonic clock.
    virtual double Now() const = 0;

protected:
    Callbacks callbacks_;
};

}  // namespace engine
