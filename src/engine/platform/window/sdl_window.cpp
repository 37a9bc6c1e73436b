#include "engine/platform/window/sdl_window.h"

#include <SDL.h>
#include <cstdlib>

#include "engine/core/log.h"

namespace engine {
namespace {

// Set once Create has fully succeeded and cleared by the destructor, so a failed attempt can be
// repeated. A second window has to be refused because SDL_Quit, called when one is destroyed,
// shuts SDL down for the whole process.
bool g_windowOpen = false;

// A variable that is set but empty counts as not set.
bool HasDisplayVariable()
{
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

}  // namespace

// The game takes no typed text: its keys are Escape and the function keys. On
// X11, opening the display also opens an input method, which reads the
// locale's whole compose table (thousands of lines, a character at a time):
// about 9 ms of a two-core start-up, for sequences nothing here would ever
// compose. An empty table skips that. A compose file the user names is kept.
void PreparePlatformWindow() { setenv("XCOMPOSEFILE", "/dev/null", 0); }

void SdlWindow::KeepScreenAwake() { SDL_DisableScreenSaver(); }

std::unique_ptr<Platform> CreatePlatformWindow(const WindowOptions& options, std::string& error)
{
    return SdlWindow::Create(options, error);
}

void KeepPlatformScreenAwake() { SdlWindow::KeepScreenAwake(); }

std::unique_ptr<SdlWindow> SdlWindow::Create(const WindowOptions& options, std::string& error)
{
    if (g_windowOpen) {
        error = "a window is already open";
        return nullptr;
    }
    const char* forced = std::getenv("SDL_VIDEODRIVER");
    // The environment can ask for the off-screen driver as well as the options; either way
    // isOffscreen has to tell the same story, so both are folded into one flag.
    const bool offscreen = options.offscreen || (forced && std::string(forced) == "offscreen");
    if (offscreen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    } else if (!forced && !HasDisplayVariable()) {
        // SDL would otherwise try every driver and fail with a vaguer message.
        error = "no display found (DISPLAY and WAYLAND_DISPLAY are not set)";
        return nullptr;
    }
    // A touch is the finger already; do not let SDL turn it into a mouse as well.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        error = std::string("cannot open the display: ") + SDL_GetError();
        SDL_Quit();
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(
        options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window) {
        error = std::string("cannot create the window: ") + SDL_GetError();
        SDL_Quit();
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_Quit();
        return nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    // The swap interval applies to the current context, hence the MakeCurrent before it. A refusal
    // is not fatal: it is logged when vsync was wanted, and the window is used without it.
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync)
        Log::Info("Window: vsync is not available here, frames are not paced by the display");

    std::unique_ptr<SdlWindow> self(new SdlWindow());
    self->window_ = window;
    self->context_ = context;
    self->offscreen_ = offscreen;
    self->fullscreen_ = options.fullscreen;
    self->driver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    self->startCounter_ = SDL_GetPerformanceCounter();
    // Gives the size a real value before the caller sees the window; pointer conversion depends on
    // it too.
    self->RefreshSize();
    g_windowOpen = true;
    return self;
}

// The context goes before its window, and both before SDL itself. The flag is cleared last, when a
// new window can be created.
SdlWindow::~SdlWindow()
{
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
    g_windowOpen = false;
}

double SdlWindow::Now() const
{
    // The counters are subtracted as integers and converted afterwards, so a large counter value
    // costs no precision.
    return static_cast<double>(SDL_GetPerformanceCounter() - startCounter_)
        / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Falls back to the window's size when the drawable has none, and then to 1, so width and height
// are at least 1 and can be divided by.
void SdlWindow::RefreshSize()
{
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    if (w <= 0 || h <= 0) SDL_GetWindowSize(window_, &w, &h);
    width_ = w > 0 ? w : 1;
    height_ = h > 0 ? h : 1;
}

void SdlWindow::SetFullscreen(bool on)
{
    if (on == fullscreen_) return;
    // Fullscreen is a borderless window over the whole display. SDL's desktop
    // fullscreen asks the window manager for it, and with none (a kiosk, a
    // bare X server) the window keeps its size while the drawable is reported
    // at the screen's: the view is zoomed and cropped. Placing the window
    // ourselves works the same with a window manager or without one.
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) SDL_SetWindowFullscreen(window_, 0);
    if (on) {
        SDL_Rect bounds;
        const int display = SDL_GetWindowDisplayIndex(window_);
        if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) {
            Log::Warning(std::string("Window: cannot switch fullscreen: ") + SDL_GetError());
            return;
        }
        // Saved while the window still has its border and place, for the way back.
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, bounds.x, bounds.y);
        SDL_SetWindowSize(window_, bounds.w, bounds.h);
        SDL_RaiseWindow(window_);
    } else {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        // A window that was created fullscreen has had no rectangle saved here; without a positive
        // size it just gets its border back.
        if (windowed_.w > 0 && windowed_.h > 0) {
            SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
            SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        }
    }
    fullscreen_ = on;
    const int oldW = width_, oldH = height_;
    RefreshSize();
    // RefreshSize has already stored the new size, so a window event that follows with the same
    // size finds no difference and does not report it a second time.
    if ((oldW != width_ || oldH != height_) && callbacks_.resize) callbacks_.resize(width_, height_);
}

void SdlWindow::Present() { SDL_GL_SwapWindow(window_); }

void SdlWindow::PollEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(&event);
}

// Maps SDL's finger id to a small slot number that stays the same while the finger is down. The
// lowest free slot is taken: with fingers in slots 0 and 1, lifting the first makes the next new
// finger slot 0 again. Gives -1 for an unknown finger when not allocating, or when all slots are
// taken.
int SdlWindow::FingerSlot(long long fingerId, bool allocate)
{
    // Known fingers are looked up first, so a repeated press of the same id does not take a second
    // slot.
    for (int i = 0; i < kMaxFingers; ++i)
        if (fingerUsed_[i] && fingers_[i] == fingerId) return i;
    if (!allocate) return -1;
    for (int i = 0; i < kMaxFingers; ++i)
        if (!fingerUsed_[i]) {
            fingerUsed_[i] = true;
            fingers_[i] = fingerId;
            return i;
        }
    return -1;
}

namespace {

bool IsBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_AC_BACK; }

// Mouse events SDL made from a touch are left to the finger events.
bool IsFromMouse(Uint32 which) { return which != SDL_TOUCH_MOUSEID; }

// Everything but down and up becomes a move; HandleEvent passes finger events only.
PointerPhase FingerPhase(Uint32 type)
{
    return type == SDL_FINGERDOWN ? PointerPhase::Down : type == SDL_FINGERUP ? PointerPhase::Up : PointerPhase::Move;
}

}  // namespace

void SdlWindow::HandleEvent(const void* raw)
{
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        if (callbacks_.quit) callbacks_.quit();
        break;
    case SDL_APP_WILLENTERBACKGROUND: SendPause(true); break;
    case SDL_APP_DIDENTERFOREGROUND: SendPause(false); break;
    case SDL_WINDOWEVENT: HandleWindowEvent(e.window.event); break;
    case SDL_KEYUP: HandleKeyUp(e.key.keysym.sym); break;
    case SDL_KEYDOWN:
        // Repeats of a held key are dropped; otherwise holding F11 would keep switching fullscreen
        // back and forth.
        if (!e.key.repeat) HandleKeyDown(e.key.keysym.sym);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (IsFromMouse(e.button.which) && e.button.button == SDL_BUTTON_LEFT)
            HandleMouse(e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up, e.button.x, e.button.y);
        break;
    case SDL_MOUSEMOTION:
        if (IsFromMouse(e.motion.which)) HandleMouse(PointerPhase::Move, e.motion.x, e.motion.y);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        HandleFinger(FingerPhase(e.type), static_cast<long long>(e.tfinger.fingerId), e.tfinger.x, e.tfinger.y);
        break;
    default: break;
    }
}

void SdlWindow::HandleWindowEvent(int windowEvent)
{
    switch (windowEvent) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (callbacks_.focus) callbacks_.focus(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        if (callbacks_.focus) callbacks_.focus(false);
        break;
    case SDL_WINDOWEVENT_MINIMIZED: SendPause(true); break;
    case SDL_WINDOWEVENT_RESTORED: SendPause(false); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED: {
        // SDL can send both of these events for one change of size. Comparing with the stored size
        // makes the second one silent.
        const int oldW = width_, oldH = height_;
        RefreshSize();
        if ((oldW != width_ || oldH != height_) && callbacks_.resize) callbacks_.resize(width_, height_);
        break;
    }
    default: break;
    }
}

void SdlWindow::HandleKeyUp(int key)
{
    // The back key acts on its release, as a phone's does: a press held
    // down, or one that began before the window had the keyboard, does nothing yet.
    if (IsBackKey(key) && backDown_) {
        backDown_ = false;
        if (callbacks_.back) callbacks_.back();
    }
}

// The back key is only noted here and reported by HandleKeyUp. For F11 the switch comes first, so
// a resize callback can arrive before the key callback.
void SdlWindow::HandleKeyDown(int key)
{
    if (IsBackKey(key)) {
        backDown_ = true;
    } else if (key == SDLK_F11) {
        SetFullscreen(!fullscreen_);
        if (callbacks_.key) callbacks_.key(PlatformKey::F11);
    } else if (key == SDLK_F12) {
        if (callbacks_.key) callbacks_.key(PlatformKey::F12);
    } else if (callbacks_.key) {
        callbacks_.key(PlatformKey::Other);
    }
}

void SdlWindow::HandleMouse(PointerPhase phase, int x, int y)
{
    // The left button is one finger: it moves only while down, and presses once until released.
    if (phase == PointerPhase::Down ? mouseDown_ : !mouseDown_) return;
    if (phase != PointerPhase::Move) mouseDown_ = phase == PointerPhase::Down;
    SendPointer(phase, 0, WindowPointsToPixels(x, y));
}

void SdlWindow::HandleFinger(PointerPhase phase, long long fingerId, float x, float y)
{
    // Only a press may take a slot. A finger that found none free is ignored for its whole touch,
    // since its moves and release find no slot either.
    const int slot = FingerSlot(fingerId, phase == PointerPhase::Down);
    if (slot < 0) return;
    // SDL gives finger positions as fractions of the window: x 0.5 on a surface 720 wide is pixel
    // 360.
    const Vector2 position(x * width_, y * height_);
    // Freed before the callback runs; the release itself still carries the finger's own number.
    // Slots are shifted by one because pointer 0 is the mouse.
    if (phase == PointerPhase::Up) fingerUsed_[slot] = false;
    SendPointer(phase, slot + 1, position);
}

Vector2 SdlWindow::WindowPointsToPixels(int x, int y) const
{
    // Mouse coordinates are in window points; the surface may have more pixels (high density screens).
    int ww = 0, wh = 0;
    // A window 360 points wide with a 720 pixel surface gives a scale of 2, so a click at 100
    // lands on pixel 200. A window size of 0 leaves the scale at 1 and avoids a division by zero.
    SDL_GetWindowSize(window_, &ww, &wh);
    const float sx = ww > 0 ? static_cast<float>(width_) / ww : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(height_) / wh : 1.0f;
    return Vector2(x * sx, y * sy);
}

void SdlWindow::SendPointer(PointerPhase phase, int id, Vector2 position)
{
    if (callbacks_.pointer) callbacks_.pointer(PointerEvent{phase, id, position});
}

// Reached from both the app's background events and the window's minimise events. No state is
// kept, so the callback can get the same value twice in a row.
void SdlWindow::SendPause(bool paused)
{
    if (callbacks_.pause) callbacks_.pause(paused);
}

}  // namespace engine
