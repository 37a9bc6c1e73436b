#pragma once
// The desktop platform on SDL2: a resizable window with an OpenGL ES 3.0
// context, vsync, F11 for fullscreen, Escape as the back key, mouse and
// touch as the finger.
//
// Off-screen: with options.offscreen (or SDL_VIDEODRIVER=offscreen already set)
// SDL's offscreen driver draws through EGL into a surface no display shows;
// screenshots and tests use it where there is no X server.
// No display: Create returns null and a one-line reason; the runner prints it
// and exits.
#include <memory>
#include <string>

#include "engine/platform/window/platform.h"

struct SDL_Window;

namespace engine {

class SdlWindow final : public Platform {
public:
    // One window per process. On failure returns null and sets `error`.
    static std::unique_ptr<SdlWindow> Create(const WindowOptions& options, std::string& error);
    // The display never dims or sleeps while the game runs, whatever SDL's hints say.
    static void KeepScreenAwake();
    ~SdlWindow() override;

    void PollEvents() override;
    void Present() override;
    int width() const override { return width_; }
    int height() const override { return height_; }
    bool isFullscreen() const override { return fullscreen_; }
    void SetFullscreen(bool on) override;
    bool isOffscreen() const override { return offscreen_; }
    double Now() const override;

    // The video driver SDL chose ("x11", "wayland", "offscreen", ...).
    const std::string& driver() const { return driver_; }

private:
    SdlWindow() = default;
    void RefreshSize();
    void HandleEvent(const void* event);
    // The steps of HandleEvent, given the event's fields.
    void HandleWindowEvent(int windowEvent);
    void HandleKeyUp(int key);
    void HandleKeyDown(int key);
    void HandleMouse(PointerPhase phase, int x, int y);
    // `x` and `y` are fractions of the window.
    void HandleFinger(PointerPhase phase, long long fingerId, float x, float y);
    Vector2 WindowPointsToPixels(int x, int y) const;
    void SendPointer(PointerPhase phase, int id, Vector2 position);
    void SendPause(bool paused);
    int FingerSlot(long long fingerId, bool allocate);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool fullscreen_ = false;
    // Where the window was before fullscreen, to go back to.
    struct {
        int x = 0, y = 0, w = 0, h = 0;
    } windowed_;
    bool offscreen_ = false;
    bool mouseDown_ = false;
    bool backDown_ = false;  // the back key is down: it acts when it is released
    std::string driver_;
    unsigned long long startCounter_ = 0;
    // Touch fingers currently down, by slot (pointer id = slot + 1).
    static constexpr int kMaxFingers = 10;
    long long fingers_[kMaxFingers] = {};
    bool fingerUsed_[kMaxFingers] = {};
};

}  // namespace engine
