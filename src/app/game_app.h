#pragma once
// The application root: the one component that lives for the whole run.
// It applies the start-up settings, drains the main-thread queue once per
// frame in the late step, watches the screen size and re-scales the interface
// when the device turns, exits the app, and destroys objects safely
// (detaching first, so child counts later in the frame already ignore them).
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/types.h"

class GameAppBase : public engine::Component {
public:
    using Runnable = std::function<void()>;

    // Tints of a pressed and of a disabled button.
    static constexpr engine::Color pressed{0.65f, 0.65f, 0.65f, 1};
    static constexpr engine::Color disabled{0.85f, 0.85f, 0.85f, 1};

    // Safe from any thread: runs on the main thread in the late step of this
    // or the next frame, in posting order.
    void Post(Runnable runnable);
    // Runs once after delay seconds of tween time, as a delay tagged with this root.
    void postDelayed(float delay, Runnable run);
    std::pair<int, int> GetResolution() const { return resolution; }

    void Start() override;
    void Update() override;
    void LateUpdate() override;

protected:
    // Started by the size watch when the screen size changes; the base waits a frame.
    virtual engine::Routine OnOrientationChange();
    std::pair<int, int> resolution{0, 0};

private:
    void Drain();

    std::mutex _lock;
    std::vector<Runnable> _run;
    std::vector<Runnable> _executed;
};

class GameApp : public GameAppBase {
public:
    static inline engine::Handle<GameApp> Instance;

    // The interface root (carries the canvas scaler) and the activity container.
    engine::Handle<engine::GameObject> canvas;
    engine::Handle<engine::GameObject> activity;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focus) override;

    // Cancels the toast on screen, then asks the host to close the app.
    void ExitGame();

    static void Destroy(engine::GameObject* object);
    static void Destroy(engine::Component* component);

    // The reference resolution the orientation routine picks for a screen.
    struct Reference {
        int width, height;
        bool horizontal;
    };
    static Reference ReferenceFor(int width, int height);

    // The parts of the app the root reaches into, which sit above the
    // framework; the scene set-up fills them in (ConnectAppFramework and
    // BuildGameScene). Any left empty is skipped.
    struct Services {
        std::function<bool()> savedSoundMute;  // the saved app-level mute flag
        std::function<void(bool)> applySoundMute;  // the sound manager's mute flag
        std::function<void()> cancelToast;  // the toast on screen, if any
        std::function<void()> requestExit;  // ask the host to close the app
        std::function<void()> keepScreenAwake;  // the screen never dims or sleeps
        std::function<void(bool)> notifyOrientation;  // the activity stack's forward
    };
    static inline Services services;
    static void ResetStatics();

protected:
    engine::Routine OnOrientationChange() override;
};
