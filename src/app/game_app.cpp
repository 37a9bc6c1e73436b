/*
 * Runs the app's root component: work posted from other threads is queued under a lock and
 * executed in the late step, and each update compares the screen size with the stored one. A
 * change starts a coroutine that rescales the canvas and then reports the orientation. Sound,
 * toast, exit and similar actions go through the static services, so these must be filled in
 * before Awake for the start-up settings to apply.
 */
#include "app/game_app.h"

#include <exception>
#include <string>

#include "app/actions.h"
#include "engine/core/log.h"
#include "engine/core/static_resets.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/screen.h"

namespace {
// Registers the clearing of the static instance and services with the engine's reset list.
const engine::StaticReset kReset("GameApp", [] { GameApp::ResetStatics(); });
}  // namespace

// ---- GameAppBase --------------------------------------------------------------

void GameAppBase::Post(Runnable runnable)
{
    std::lock_guard<std::mutex> guard(_lock);
    _run.push_back(std::move(runnable));
}

void GameAppBase::postDelayed(float delay, Runnable run) { Actions::delay(this, delay, std::move(run)); }

// Recording the size here means the first Update sees no difference, so the orientation routine
// starts only on a later change.
void GameAppBase::Start() { resolution = {engine::Screen::width(), engine::Screen::height()}; }

void GameAppBase::Update()
{
    const int w = engine::Screen::width();
    const int h = engine::Screen::height();
    if (w == resolution.first && h == resolution.second) return;
    // Stored before the coroutine starts: the routine reads it, and the next frame must not see
    // the same change again.
    resolution = {w, h};
    StartCoroutine(OnOrientationChange());
}

void GameAppBase::LateUpdate() { Drain(); }

void GameAppBase::Drain()
{
    {
        // The lock covers only the move between lists. The mutex is not recursive, so an action
        // that calls Post would deadlock if it ran under the lock; this way its new entry waits
        // for the next drain.
        std::lock_guard<std::mutex> guard(_lock);
        _executed.clear();
        // Move entry by entry: both lists keep their storage from frame to frame.
        for (Runnable& r : _run) _executed.push_back(std::move(r));
        // The moved-from entries are still in the list and must go, or they would be visited again
        // next frame.
        _run.clear();
    }
    for (Runnable& r : _executed) {
        // Caught per action, so one that throws does not stop those queued after it.
        try {
            if (r) r();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Exception in posted action: ") + e.what());
        } catch (...) {
            engine::Log::Error("Exception in posted action");
        }
    }
}

engine::Routine GameAppBase::OnOrientationChange() { co_await engine::WaitForNextFrame(); }

// ---- GameApp ------------------------------------------------------------------

void GameApp::Awake()
{
    Instance = this;
    // The root survives scene loads: the game has one scene, so nothing to do for that here.
    if (services.savedSoundMute && services.applySoundMute) services.applySoundMute(services.savedSoundMute());
    if (services.keepScreenAwake) services.keepScreenAwake();
}

void GameApp::Start()
{
    GameAppBase::Start();
    engine::TweenManager::Instance().Reserve(500, 100);
}

void GameApp::OnDestroy()
{
    // The check keeps a root that is destroyed late from clearing the reference to a newer one.
    if (Instance == this) Instance = nullptr;
}

void GameApp::OnApplicationFocus(bool focus)
{
    engine::Log::Info(std::string("OnApplicationFocus ") + (focus ? "True" : "False"));
}

void GameApp::ExitGame()
{
    if (services.cancelToast) services.cancelToast();
    if (services.requestExit) services.requestExit();
}

void GameApp::Destroy(engine::GameObject* object)
{
    if (!object) return;
    object->SetParent(nullptr, true);
    engine::Destroy(object);
}

void GameApp::Destroy(engine::Component* component)
{
    if (component) Destroy(component->gameObject());
}

GameApp::Reference GameApp::ReferenceFor(int width, int height)
{
    if (width > height) {
        // The limits are strict: 2400x1080 (2.22) gets width 1600, 2160x1080 (exactly 2.0) gets
        // 1450 and 1920x1080 (1.78) gets 1350. A square screen counts as portrait.
        const float r = static_cast<float>(width) / static_cast<float>(height);
        if (r > 2.0f) return {1600, 720, true};
        if (r > 1.8f) return {1450, 720, true};
        return {1350, 720, true};
    }
    return {720, 1280, false};
}

engine::Routine GameApp::OnOrientationChange()
{
    const Reference ref = ReferenceFor(resolution.first, resolution.second);
    if (engine::GameObject* c = canvas.Get())
        if (auto* scaler = c->GetComponent<engine::CanvasScaler>())
            scaler->SetReferenceResolution({static_cast<float>(ref.width), static_cast<float>(ref.height)});
    // The scaler is set before this wait, so the listeners are told only once the frame with the
    // new reference size has ended.
    co_await engine::WaitForEndOfFrame();
    if (services.notifyOrientation) services.notifyOrientation(ref.horizontal);
}

void GameApp::ResetStatics()
{
    Instance = nullptr;
    services = {};
}
