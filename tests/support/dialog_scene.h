#pragma once
// A small game screen for the economy dialogs, on a clean engine: the
// application root, the sound manager on the loopback output, a 720 x 1280
// canvas at scale 1 (screen points are canvas points), the activity stack,
// the toast container, the host bridge with a desktop host that never answers
// by itself (tests answer with host messages), an in-memory preference store,
// the game resources with the dialog layouts and plain ball models, and the
// game screen with its dialog container and a HUD coin counter.
//
// Taps go through the real event system at the centre of the object a path
// finds, the back key through the event system's back key, time through the
// frame loop.
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "app/activity_stack.h"
#include "app/app_setup.h"
#include "app/dialog_input_guard.h"
#include "app/game_app.h"
#include "app/toast.h"
#include "app/ui_text_view.h"
#include "audio/sound_mgr.h"
#include "bridge/mirelo_bridge.h"
#include "bridge/mirelo_plat_desktop.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_resources.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/platform/preference_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_find.h"
#include "game/ball/zorbel_config.h"
#include "game/progress/actor_data.h"
#include "game/progress/storage_zorbel.h"
#include "game/resources/res_actor.h"
#include "game/resources/res_zorbel.h"
#include "game/scene/layouts/dialog_layouts.h"
#include "game/screen/dialogs/dlg_game_over.h"
#include "game/screen/dialogs/dlg_game_revive.h"
#include "game/screen/dialogs/dlg_setting.h"
#include "game/screen/zorbel_activity.h"
#include "game/screen/zorbel_table.h"
#include "support/app_fixture.h"

namespace testsupport {

class DialogScene : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        engine::Audio::Init(engine::AudioOutputKind::Loopback);
        engine::Audio::SetRecording(true);
        engine::Audio::ClearRecorded();
        engine::PreferenceStore::OpenInMemory();
        RegisterAppTemplates();
        ConnectAppFramework();
        Mirelo::MireloPlatDesktop::Defaults().policy = Mirelo::HostPolicy::Never;
    }

    void TearDown() override
    {
        AppTest::TearDown();
        engine::UnloadAudioClips();
        engine::Audio::SetRecording(false);
        engine::Audio::ClearRecorded();
        engine::Audio::Shutdown();
        engine::PreferenceStore::Close();
    }

    // The scene, once the test has prepared the saved progress; the game
    // screen creates itself (and starts a run) in the first frame.
    void StartGame()
    {
        app = engine::GameObject::Create("GameApp")->AddComponent<GameApp>();
        engine::GameObject::Create("SoundMgr")->AddComponent<SoundMgr>();
        engine::GameObject::Create("ActivityStack")->AddComponent<ActivityStack>();
        engine::GameObject::Create(std::string(Mirelo::MireloBridge::kObjectName))
            ->AddComponent<Mirelo::MireloBridge>();

        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        app->canvas = canvas;

        engine::GameObject* resources = engine::GameObject::Create("Resources");
        res = resources->AddComponent<Zorbel::ResZorbel>();
        actors = resources->AddComponent<Zorbel::ResActor>();
        MakeBallModels();
        Zorbel::RegisterDialogLayouts(res);

        engine::GameObject* page = engine::GameObject::Create("ZorbelActivity", canvas);
        engine::RectTransform::Of(page)->Stretch();
        engine::GameObject* hud = engine::GameObject::Create("ZorbelTable", page);
        engine::RectTransform::Of(hud)->Stretch();
        engine::GameObject* dialogs = engine::GameObject::Create("DlgMgr", page);
        engine::RectTransform::Of(dialogs)->Stretch();
        engine::GameObject* toasts = engine::GameObject::Create("Toasts", canvas);
        engine::RectTransform::Of(toasts)->Stretch();
        toasts->AddComponent<ToastMgr>();

        table = hud->AddComponent<Zorbel::ZorbelTable>();
        engine::GameObject* hudCoin = engine::GameObject::Create("coin", hud);
        hudCoinView = hudCoin->AddComponent<UITextView>();
        hudCoinView->label = hudCoin->AddComponent<engine::Text>();
        table->coin = hudCoinView;

        game = page->AddComponent<Zorbel::ZorbelActivity>();
        game->DlgMgr = dialogs;
        game->table = table;
        Frames(1);
        Host().TakeCalls();
    }

    // Ball models for the previews: the base model and the four skins with models of their own.
    void MakeBallModels()
    {
        engine::GameObject* holder = engine::GameObject::Create("BallModels");
        holder->SetActive(false);
        for (int i = 0; i <= Zorbel::ResActor::kLastOwnModel; ++i)
            actors->ObjModel.push_back(engine::GameObject::Create("Ball" + std::to_string(i), holder));
    }

    // ---- input --------------------------------------------------------------

    // A tap on the centre of the object the path finds; false when it finds none.
    static bool Click(const std::string& path)
    {
        const std::optional<engine::Vector2> point = engine::FindUIScreenPoint(path);
        if (!point) return false;
        Tap(point->x, point->y);
        return true;
    }
    // A player taps what they see: a dialog that has just opened by itself
    // holds touches off for a moment, and the tap comes once it takes them.
    static void Tap(float x, float y)
    {
        for (int frame = 0; frame < 120 && InputHeldOff(); ++frame) Frames(1, 1.0f / 60.0f);
        TapNow(x, y);
    }
    // A tap at once, whatever is showing.
    static void TapNow(float x, float y)
    {
        engine::EventSystem::Current().PointerDown({x, y});
        engine::EventSystem::Current().PointerUp({x, y});
    }
    // Some fresh dialog still holds touches off.
    static bool InputHeldOff()
    {
        for (const auto& root : engine::Scene::Current().Roots())
            if (!root->GetComponentsInChildren<DialogInputGuard>().empty()) return true;
        return false;
    }
    // A tap on the grey area at the top of the screen, outside every panel.
    static void TapOutside() { Tap(360, 12); }
    // The back key, handled in the next frame's step.
    static void Back()
    {
        engine::EventSystem::Current().BackKey();
        Frames(1);
    }
    // A host message to the bridge, as the host sends it.
    static void HostSays(const std::string& json) { Mirelo::MireloBridge::Ins->OnMsgByNative(json); }
    static void RewardAnswer(bool ok)
    {
        HostSays(std::string(R"({"Method":"CbAdRewardRst","IsOk":)") + (ok ? "1" : "0") + "}");
    }

    // ---- time -----------------------------------------------------------------

    // Frames of 1/60 s for about `seconds`.
    static void Play(float seconds)
    {
        const float dt = 1.0f / 60.0f;
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) Frames(1, dt);
    }

    // After a death the breakup plays in full view before a dialog opens:
    // play on until the revive offer or the game over shows (3 s at most).
    static void WaitForTheDeathBeat()
    {
        for (int frame = 0; frame < 180 && !Zorbel::DlgGameRevive::IsShow() && !Zorbel::DlgGameOver::IsShow(); ++frame)
            Frames(1, 1.0f / 60.0f);
    }

    // ---- reading the screen ---------------------------------------------------

    static Mirelo::MireloPlatDesktop& Host() { return *Mirelo::MireloPlatDesktop::Active(); }
    static std::vector<Mirelo::HostCall> TakeCalls() { return Host().TakeCalls(); }
    static Mirelo::HostCall RewardCall(const std::string& scene, const std::string& portal)
    {
        return Mirelo::HostCall{0, "AdRewardShow", {scene, portal}};
    }
    // The advert requests since the last take, without their numbers.
    static std::vector<Mirelo::HostCall> AdvertRequests()
    {
        std::vector<Mirelo::HostCall> out;
        for (Mirelo::HostCall call : TakeCalls()) {
            if (call.method != "AdRewardShow" && call.method != "AdInterstitialShow") continue;
            call.seq = 0;
            out.push_back(call);
        }
        return out;
    }
    static bool Visible(const std::string& path) { return engine::FindUIObject(path) != nullptr; }
    static std::string TextAt(const std::string& path)
    {
        engine::GameObject* go = engine::FindUIObject(path);
        const engine::Text* text = go ? go->GetComponentInChildren<engine::Text>() : nullptr;
        return text ? text->text() : std::string("<none>");
    }
    static std::string LastToast()
    {
        UIToast* toast = ToastUtil::Current();
        return toast && toast->label ? toast->label->text() : std::string();
    }
    int Coins() const { return Zorbel::StorageZorbel::GetCoin(); }

    GameApp* app = nullptr;
    engine::GameObject* canvas = nullptr;
    Zorbel::ResZorbel* res = nullptr;
    Zorbel::ResActor* actors = nullptr;
    Zorbel::ZorbelTable* table = nullptr;
    UITextView* hudCoinView = nullptr;
    Zorbel::ZorbelActivity* game = nullptr;
};

}  // namespace testsupport
