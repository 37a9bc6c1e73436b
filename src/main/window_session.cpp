#include "main/window_session.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "app/game_app.h"
#include "app/toast.h"
#include "engine/core/log.h"
#include "engine/core/loop.h"
#include "engine/core/scene.h"
#include "engine/platform/window/platform.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/screen.h"

namespace Zorbel {

bool ScenarioTakesScreenshots(const Scenario& scenario)
{
    for (const ScenarioLine& line : scenario.lines)
        if (line.command == ScenarioCommand::Screenshot) return true;
    return false;
}

struct WindowSession::Impl {
    std::unique_ptr<engine::Platform> window;
    std::unique_ptr<engine::GlRenderer> renderer;
    double lastFrame = -1;
};

WindowSession::WindowSession()
    : impl_(std::make_unique<Impl>())
{
}

WindowSession::~WindowSession() { Close(); }

namespace {

// The user's pictures folder for F12 screenshots.
std::string PicturesFolder()
{
    if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && *xdg) return xdg;
    if (const char* home = std::getenv("HOME"); home && *home) {
        const std::filesystem::path pictures = std::filesystem::path(home) / "Pictures";
        std::error_code ec;
        if (std::filesystem::is_directory(pictures, ec)) return pictures.string();
        return home;
    }
    return ".";
}

}  // namespace

std::unique_ptr<WindowSession> WindowSession::Open(const CommandLine& options, bool offscreen, std::string& error)
{
    if (offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::WindowOptions windowOptions;
    windowOptions.width = options.windowWidth;
    windowOptions.height = options.windowHeight;
    windowOptions.offscreen = offscreen;
    windowOptions.vsync = !offscreen;
    std::unique_ptr<WindowSession> session(new WindowSession());
    session->impl_->window = engine::CreatePlatformWindow(windowOptions, error);
    if (!session->impl_->window) return nullptr;
    session->impl_->renderer = engine::GlRenderer::Create(error);
    if (!session->impl_->renderer) return nullptr;
    // A window keeps its frame rate by drawing the scene smaller when frames run
    // long; off-screen pictures are always drawn whole, so that they repeat exactly.
    session->impl_->renderer->SetDynamicResolution(!offscreen);
    engine::Screen::SetSize(session->impl_->window->width(), session->impl_->window->height());

    // The application root asks for this at start-up: no dimming during play.
    GameApp::services.keepScreenAwake = [] { engine::KeepPlatformScreenAwake(); };

    engine::Platform::Callbacks& cb = session->impl_->window->callbacks();
    WindowSession* self = session.get();
    cb.quit = [self] { self->quit_ = true; };
    cb.focus = [](bool focused) {
        // A finger held while the window loses focus is let go, as a real release would.
        if (!focused) engine::EventSystem::Current().ReleaseAllPointers();
        engine::Scene::Current().SendApplicationFocus(focused);
    };
    cb.pause = [](bool paused) { engine::Scene::Current().SendApplicationPause(paused); };
    cb.resize = [](int w, int h) { engine::Screen::SetSize(w, h); };
    cb.pointer = [self](const engine::PointerEvent& e) {
        engine::EventSystem& events = engine::EventSystem::Current();
        auto onSurface = [&events, &e] {
            const engine::PointerEventData* data = events.GetPointer(e.pointerId);
            return data && data->pointerPress.Get() == events.fallbackReceiver();
        };
        switch (e.phase) {
        case engine::PointerPhase::Down:
            events.PointerDown(e.position, e.pointerId);
            if (self->onPointer) self->onPointer(true, e.position.x, e.position.y, onSurface());
            break;
        case engine::PointerPhase::Move: events.PointerMove(e.position, e.pointerId); break;
        case engine::PointerPhase::Up: {
            const bool surface = onSurface();
            events.PointerUp(e.position, e.pointerId);
            if (self->onPointer) self->onPointer(false, e.position.x, e.position.y, surface);
            break;
        }
        }
    };
    cb.back = [self] {
        engine::EventSystem::Current().BackKey();
        if (self->onBack) self->onBack();
    };
    cb.key = [self](engine::PlatformKey key) {
        // F11 is the window's own business (it has already switched fullscreen):
        // switching again here would undo it.
        if (key == engine::PlatformKey::F12) {
            char name[64];
            const std::time_t now = std::time(nullptr);
            std::strftime(name, sizeof name, "zorbel-%Y%m%d-%H%M%S.png", std::localtime(&now));
            const std::string path = (std::filesystem::path(PicturesFolder()) / name).string();
            // The picture is saved at once, before the toast that tells of it exists.
            if (self->Screenshot(path)) {
                engine::Log::Info("Screenshot saved to " + path);
                ToastUtil::show("Screenshot saved");
            }
        }
    };
    return session;
}

void WindowSession::PollEvents()
{
    if (impl_->window) impl_->window->PollEvents();
}

void WindowSession::Render()
{
    if (!impl_->window || !impl_->renderer) return;
    impl_->renderer->Render(impl_->window->width(), impl_->window->height());
    impl_->window->Present();
}

float WindowSession::LastSceneScale() const { return impl_->renderer ? impl_->renderer->lastFrame().sceneScale : 1.0f; }

bool WindowSession::LastPixelLighting() const { return !impl_->renderer || impl_->renderer->lastFrame().pixelLighting; }

float WindowSession::NextFrameTime()
{
    const double now = impl_->window ? impl_->window->Now() : 0;
    const double dt = impl_->lastFrame < 0 ? 1.0 / 60.0 : now - impl_->lastFrame;
    impl_->lastFrame = now;
    return static_cast<float>(dt);
}

bool WindowSession::Screenshot(const std::string& path)
{
    if (!impl_->renderer || !impl_->window) return false;
    // The state as it is at this moment, drawn once just for this picture (the
    // frame's own drawing comes later and overwrites it): a state line printed
    // beside the screenshot then describes exactly what the picture shows,
    // however long the frame in between takes. Always at full resolution.
    impl_->renderer->Render(impl_->window->width(), impl_->window->height(), true);
    return impl_->renderer->SaveScreenshot(path);
}

void WindowSession::Close()
{
    GameApp::services.keepScreenAwake = nullptr;
    impl_->renderer.reset();
    impl_->window.reset();
}

}  // namespace Zorbel
