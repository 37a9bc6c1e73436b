#include "engine/platform/window/web_window.h"

#include <algorithm>
#include <cmath>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr const char* kCanvas = "#canvas";
bool g_windowOpen = false;

WebWindow* Self(void* user) { return static_cast<WebWindow*>(user); }

// The fraction is kept: with a ratio of 1.5, CSS x 101 becomes 151.5.
Vector2 ToPixels(const WebWindow& w, long cssX, long cssY)
{
    return Vector2(static_cast<float>(cssX * w.pixelRatio), static_cast<float>(cssY * w.pixelRatio));
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user)
{
    WebWindow& w = *Self(user);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers this event is not about. Without the skip, a second finger
        // lifting would end the held touch too.
        if (!t.isChanged) continue;
        const Vector2 p = ToPixels(w, t.targetX, t.targetY);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            if (w.heldTouch >= 0) continue;  // a second finger: ignored, as on the phone
            w.heldTouch = t.identifier;
            w.Queue(PointerEvent{PointerPhase::Down, 1, p});
        } else if (t.identifier == w.heldTouch) {
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                w.Queue(PointerEvent{PointerPhase::Move, 1, p});
            } else {
                // Both touchend and touchcancel land here, so a touch the browser takes away still
                // ends with an Up. Back at -1, the next touchstart can become the pointer.
                w.heldTouch = -1;
                w.Queue(PointerEvent{PointerPhase::Up, 1, p});
            }
        }
    }
    // Handled here: no scrolling, zooming or mouse events made from the touch.
    return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user)
{
    WebWindow& w = *Self(user);
    // Button 0 is the left one. Moves pass whatever their button field says, as the handler relies
    // on mouseDown for them.
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    // The window gets moves and releases too, so a drag that leaves the canvas still ends.
    const Vector2 p = ToPixels(w, e->targetX, e->targetY);
    switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
        if (w.mouseDown) return EM_TRUE;
        w.mouseDown = true;
        w.Queue(PointerEvent{PointerPhase::Down, 0, p});
        return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
        if (w.mouseDown) w.Queue(PointerEvent{PointerPhase::Move, 0, p});
        return EM_FALSE;
    case EMSCRIPTEN_EVENT_MOUSEUP:
        if (!w.mouseDown) return EM_FALSE;
        w.mouseDown = false;
        w.Queue(PointerEvent{PointerPhase::Up, 0, p});
        return EM_TRUE;
    default: return EM_FALSE;
    }
}

// The back key acts on its release, as a phone's does.
EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user)
{
    if (std::string(e->key) != "Escape") return EM_FALSE;
    WebWindow& w = *Self(user);
    if (type == EMSCRIPTEN_EVENT_KEYDOWN) {
        // Auto-repeat does not arm the key again; only a fresh press followed by a release queues
        // one back event.
        if (!e->repeat) w.backDown = true;
    } else if (w.backDown) {
        w.backDown = false;
        w.QueueBack();
    }
    return EM_TRUE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* user)
{
    // Only sets a flag, so a burst of resizes between two polls costs one RefreshSize.
    Self(user)->SizeChanged();
    return EM_FALSE;
}

EM_BOOL OnOrientation(int, const EmscriptenOrientationChangeEvent*, void* user)
{
    Self(user)->SizeChanged();
    return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user)
{
    Self(user)->VisibilityChanged(e->hidden != 0);
    return EM_FALSE;
}

}  // namespace

void PreparePlatformWindow() {}

std::unique_ptr<Platform> CreatePlatformWindow(const WindowOptions& options, std::string& error)
{
    return WebWindow::Create(options, error);
}

// The Screen Wake Lock of the page, where the browser has one (it asks again
// when the page comes back, as the browser drops the lock on hiding).
void KeepPlatformScreenAwake()
{
    // JavaScript, which the C++ formatter would break.
    // clang-format off
    EM_ASM({
        const ask = () => { if (navigator.wakeLock && document.visibilityState === "visible") navigator.wakeLock.request("screen").catch(() => {}); };
        ask();
        document.addEventListener("visibilitychange", ask);
    });
    // clang-format on
}

std::unique_ptr<WebWindow> WebWindow::Create(const WindowOptions&, std::string& error)
{
    // The flag is set only at the end of a successful Create, so a failed attempt can be repeated.
    if (g_windowOpen) {
        error = "the canvas is already in use";
        return nullptr;
    }
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    // Emscripten reports failure as zero or a negative code, not as a null handle.
    if (context <= 0) {
        error = "this browser gives no WebGL 2 context";
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);

    // The constructor is private, which rules out std::make_unique.
    std::unique_ptr<WebWindow> self(new WebWindow());
    self->queue_.reserve(64);  // a frame's worth of input, so that frames allocate nothing
    self->RefreshSize();
    // This address stays valid when the unique_ptr is moved to the caller, because the window
    // itself does not move.
    void* user = self.get();
    emscripten_set_touchstart_callback(kCanvas, user, EM_FALSE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, user, EM_FALSE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, user, EM_FALSE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, user, EM_FALSE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, user, EM_FALSE, OnMouse);
    // Down is measured from the canvas but Move and Up from the window; the two agree as long as
    // the canvas starts at the viewport's top left corner.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, user, EM_FALSE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, user, EM_FALSE, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, user, EM_FALSE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, user, EM_FALSE, OnKey);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, user, EM_FALSE, OnResize);
    emscripten_set_orientationchange_callback(user, EM_FALSE, OnOrientation);
    emscripten_set_visibilitychange_callback(user, EM_FALSE, OnVisibility);
    g_windowOpen = true;
    return self;
}

WebWindow::~WebWindow()
{
    // Drops every listener registered through the html5 API, not just this window's. The wake lock
    // listener was added straight to the document and stays.
    emscripten_html5_remove_all_event_listeners();
    g_windowOpen = false;
}

double WebWindow::Now() const { return emscripten_get_now() / 1000.0; }

void WebWindow::RefreshSize()
{
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    pixelRatio = emscripten_get_device_pixel_ratio();
    // Written as a negation so that NaN falls back to 1 as well as zero and negative ratios.
    if (!(pixelRatio > 0)) pixelRatio = 1;
    // Rounds to the nearest pixel: 411 CSS pixels at a ratio of 2.625 give 1078.875, so 1079. A
    // collapsed canvas still counts as 1 pixel, so neither side is ever 0.
    width_ = std::max(1, static_cast<int>(std::lround(cssW * pixelRatio)));
    height_ = std::max(1, static_cast<int>(std::lround(cssH * pixelRatio)));
    // Setting a canvas size clears its drawing buffer even if the numbers are unchanged, so keep
    // this out of the middle of drawing a frame.
    emscripten_set_canvas_element_size(kCanvas, width_, height_);
}

void WebWindow::Queue(const PointerEvent& event) { queue_.push_back(Queued{false, event}); }

void WebWindow::QueueBack() { queue_.push_back(Queued{true, {}}); }

void WebWindow::PollEvents()
{
    if (sizeDirty_) {
        sizeDirty_ = false;
        const int oldW = width_, oldH = height_;
        RefreshSize();
        // The size fields are already updated here, so the callback can read width() and height().
        // It runs before the queued input is delivered.
        if ((oldW != width_ || oldH != height_) && callbacks_.resize) callbacks_.resize(width_, height_);
    }
    // Index loop: a callback may queue nothing, but the vector must not be walked while it grows.
    for (size_t i = 0; i < queue_.size(); ++i) {
        // A copy, because a callback that queues an event may make the vector reallocate and leave
        // a reference dangling.
        const Queued q = queue_[i];
        if (q.back) {
            if (callbacks_.back) callbacks_.back();
        } else if (callbacks_.pointer) {
            callbacks_.pointer(q.pointer);
        }
    }
    // Clearing keeps the reserved capacity for the next frame.
    queue_.clear();
}

void WebWindow::VisibilityChanged(bool hidden)
{
    // A repeated notification with the same state must not pause or resume twice.
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (hidden) {
        // What happened before the page went away still counts; the finger then lets go.
        PollEvents();
        // No Up is sent for a press cut off here; the receiver learns of it through the focus and
        // pause callbacks below.
        heldTouch = -1;
        mouseDown = false;
    }
    if (callbacks_.focus) callbacks_.focus(!hidden);
    if (callbacks_.pause) callbacks_.pause(hidden);
}

}  // namespace engine
