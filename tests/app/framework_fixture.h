#pragma once
// The screen framework on a clean engine: tweens in the frame loop, a
// 720 x 1280 canvas at scale 1 (pointer points are canvas points), the sound
// manager on the loopback output with the recording sink, the activity stack,
// the toast container and the framework's templates.
#include <gtest/gtest.h>
#include <string>

#include "app/activity.h"
#include "app/activity_stack.h"
#include "app/app_setup.h"
#include "app/game_app.h"
#include "app/toast.h"
#include "audio/res_audio.h"
#include "audio/sound_mgr.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_resources.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "support/app_fixture.h"

namespace apptest {

class FrameworkTest : public testsupport::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        engine::Audio::Init(engine::AudioOutputKind::Loopback);
        engine::Audio::SetRecording(true);
        engine::Audio::ClearRecorded();
        RegisterAppTemplates();
        ConnectAppFramework();

        engine::GameObject::Create("SoundMgr")->AddComponent<SoundMgr>();
        canvasObject = engine::GameObject::Create("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        canvasObject->AddComponent<engine::CanvasScaler>();
        stack = engine::GameObject::Create("ActivityStack")->AddComponent<ActivityStack>();
        engine::GameObject* toasts = engine::GameObject::Create("Toasts", canvasObject);
        engine::RectTransform::Of(toasts)->Stretch();
        toasts->AddComponent<ToastMgr>();
    }
    void TearDown() override
    {
        AppTest::TearDown();
        engine::UnloadAudioClips();
        engine::Audio::SetRecording(false);
        engine::Audio::ClearRecorded();
        engine::Audio::Shutdown();
    }

    // A full-screen page under the canvas with its dialog container; created (and resumed) after one frame.
    template <class T = Activity>
    T* MakeActivity(const std::string& name, engine::GameObject* parent = nullptr)
    {
        engine::GameObject* page = engine::GameObject::Create(name, parent ? parent : canvasObject);
        engine::RectTransform::Of(page)->Stretch();
        engine::GameObject* dialogs = engine::GameObject::Create("DlgMgr", page);
        engine::RectTransform::Of(dialogs)->Stretch();
        T* activity = page->AddComponent<T>();
        activity->DlgMgr = dialogs;
        return activity;
    }

    // An image of `size` whose centre sits at `center` (canvas points, (0, 0) top left).
    engine::Image* AddImage(
        engine::GameObject* parent, const std::string& name, engine::Vector2 center, engine::Vector2 size)
    {
        engine::GameObject* o = engine::GameObject::Create(name, parent ? parent : canvasObject);
        engine::RectTransform* rt = engine::RectTransform::Of(o);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition({center.x - 360, 640 - center.y});
        return o->AddComponent<engine::Image>();
    }

    static void Down(float x, float y) { engine::EventSystem::Current().PointerDown({x, y}); }
    static void Move(float x, float y) { engine::EventSystem::Current().PointerMove({x, y}); }
    static void Up(float x, float y) { engine::EventSystem::Current().PointerUp({x, y}); }
    static void Tap(float x, float y)
    {
        Down(x, y);
        Up(x, y);
    }
    static void BackKey() { engine::EventSystem::Current().BackKey(); }

    // Runs frames of 1/60 s for about `seconds`.
    static void Play(float seconds)
    {
        const float dt = 1.0f / 60.0f;
        for (float t = 0; t < seconds; t += dt) Frames(1, dt);
    }

    static int MenuSounds()
    {
        int n = 0;
        for (const auto& sound : engine::Audio::Recorded()) n += sound.clip == "GameMenu" ? 1 : 0;
        return n;
    }

    engine::GameObject* canvasObject = nullptr;
    ActivityStack* stack = nullptr;
};

}  // namespace apptest
