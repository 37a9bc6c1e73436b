#pragma once
// The browser platform: the page's canvas (#canvas) with a WebGL 2 context,
// and the page's input through emscripten's html5 events.
//
// The canvas fills the page's viewport; its drawing buffer has the device's
// pixel ratio times the CSS size, and follows resizes and orientation changes.
// Pointer positions are drawing-buffer pixels, as on the desktop.
//
// Input arrives from the browser between frames; it is queued and handed to
// the callbacks in PollEvents, so the frame keeps its order (platform events
// first). Touch is the phone's finger: the first finger down is pointer 1 and
// every other finger is ignored until it lifts. The left mouse button is
// pointer 0. Escape is the back key, acting on its release.
//
// A page going hidden (another tab, the phone's home screen) is a focus loss
// and a pause, delivered at once: no frame runs while the page is hidden, and
// sound must stop now, not when the player comes back. The held finger is
// forgotten, so its late lift is ignored.
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/window/platform.h"

namespace engine {

class WebWindow final : public Platform {
public:
    static std::unique_ptr<WebWindow> Create(const WindowOptions& options, std::string& error);
    ~WebWindow() override;

    void PollEvents() override;
    void Present() override {}  // the browser shows the frame when the frame callback returns
    int width() const override { return width_; }
    int height() const override { return height_; }
    bool isFullscreen() const override { return false; }
    void SetFullscreen(bool) override {}
    bool isOffscreen() const override { return false; }
    double Now() const override;

    // Browser callbacks (html5.h), public for the C callbacks only.
    struct Input;
    void Queue(const PointerEvent& event);
    void QueueBack();
    void SizeChanged() { sizeDirty_ = true; }
    void VisibilityChanged(bool hidden);
    // The first finger down, or -1: the browser's touch identifier.
    long heldTouch = -1;
    bool mouseDown = false;
    bool backDown = false;  // Escape is down: it acts when it is released
    double pixelRatio = 1;

private:
    WebWindow() = default;
    void RefreshSize();

    int width_ = 1;
    int height_ = 1;
    bool sizeDirty_ = false;
    bool hidden_ = false;
    // Events since the last poll; back-key presses are kept in order with the pointers.
    struct Queued {
        bool back = false;
        PointerEvent pointer;
    };
    std::vector<Queued> queue_;
};

}  // namespace engine
