/*
 * Assembles the running game from code: services, resource registries, tower, camera, canvases,
 * game screen and ball, then the references between them. The order matters, because later steps
 * use what earlier ones made: the canvases are stored in GameApp::Instance, and the ball needs the
 * tower, the registries and the HUD's fire-mode bar. The game screen stays inactive through all
 * this and is switched on only when its references are set.
 */
#include "game/scene/setup/game_scene.h"

#include <memory>

#include "app/activity_stack.h"
#include "app/app_setup.h"
#include "app/game_app.h"
#include "app/toast.h"
#include "audio/sound_mgr.h"
#include "bridge/mirelo_bridge.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "game/ball/player_controller.h"
#include "game/progress/preference_util.h"
#include "game/resources/res_actor.h"
#include "game/resources/res_zorbel.h"
#include "game/resources/res_zorbel_defaults.h"
#include "game/scene/content/ball_rig.h"
#include "game/scene/content/ball_skins.h"
#include "game/scene/content/content_layout.h"
#include "game/scene/content/pillar.h"
#include "game/scene/content/platform_materials.h"
#include "game/scene/content/platform_templates.h"
#include "game/scene/layouts/dialog_layouts.h"
#include "game/scene/layouts/hud_layout.h"
#include "game/scene/layouts/ui_builder.h"
#include "game/scene/setup/advert_panel.h"
#include "game/scene/setup/scene_effects.h"
#include "game/screen/camera_follow.h"
#include "game/screen/dialogs/dlg_setting.h"
#include "game/screen/gradient_background.h"
#include "game/screen/player_hit_particle.h"
#include "game/screen/transition.h"
#include "game/screen/zorbel_activity.h"
#include "game/screen/zorbel_table.h"
#include "game/tower/level_controller.h"
#include "game/tower/level_data_loader.h"
#include "game/tower/level_database.h"
#include "game/tower/road_builder.h"

namespace Zorbel {
namespace {

// Makes a root canvas on the UI layer. The sorting order stacks the canvases: the background at
// -10 lies under the interface at 0. The reference resolution has to agree with the 720 x 1280
// numbers the layouts are written in, or their positions would no longer fit the screen.
engine::GameObject* MakeCanvas(const char* name, int sortingOrder)
{
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetLayer(engine::Layers::UI);
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->SetReferenceResolution({720, 1280});
    return go;
}

// The app-wide services: the root, sound, the activity stack, the host bridge.
void BuildServices()
{
    // These hooks are filled before the GameApp component is added, so they are in place from its
    // creation on. They let it reach the saved mute setting, the sound manager and the host's exit
    // call through plain functions.
    GameApp::services.savedSoundMute = [] { return PreferenceUtil::GetSoundMute(); };
    GameApp::services.applySoundMute = [](bool mute) { SoundMgr::MuteSound = mute; };
    GameApp::services.requestExit = [] { Mirelo::MireloBridge::Plat()->AppGameExit(); };
    engine::GameObject* app = engine::GameObject::Create("GameApp");
    app->AddComponent<GameApp>();
    engine::GameObject::Create("SoundMgr", app)->AddComponent<SoundMgr>();
    // Instance is read on the spot, so the GameApp component must already have been added.
    SoundMgr::SetRoutineHost(GameApp::Instance.Get());
    engine::GameObject::Create("ActivityStack", app)->AddComponent<ActivityStack>();
    engine::GameObject::Create(std::string(Mirelo::MireloBridge::kObjectName))->AddComponent<Mirelo::MireloBridge>();
    RegisterAppTemplates();
}

// The camera looks along +z at the tower's front, where the ball sits.
engine::GameObject* BuildCamera()
{
    engine::GameObject* go = engine::GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    auto* camera = go->AddComponent<engine::Camera>();
    camera->SetFieldOfView(55);
    camera->SetClearFlags(engine::CameraClear::SolidColor);
    // The confetti's own camera draws it over the interface.
    camera->SetCullingMask(~(1u << engine::Layers::Effects));
    go->transform()->SetPosition({0, 22, -8.2f});
    go->transform()->SetLocalRotation(engine::EulerDegrees(24, 0, 0));
    return go;
}

}  // namespace

// Call it once per run: nothing here looks for existing objects, so a second call would build
// another set beside the first.
void BuildGameScene(const SceneOptions& options)
{
    // The flag is a static of the dialog class, so it needs no dialog to exist yet.
    DlgSetting::debugLevels = options.debugLevels;
    BuildServices();

    // Registries.
    engine::GameObject* resources = engine::GameObject::Create("Resources");
    auto* resZorbel = resources->AddComponent<ResZorbel>();
    // The registry is filled first, because PlatformMaterialDefault is read from it further down
    // for the ring templates.
    LoadDefaultResources(*resZorbel);
    Content::ApplyPlatformMaterials(*resZorbel);
    RegisterDialogLayouts(resZorbel);
    auto* resActor = resources->AddComponent<ResActor>();
    Content::BuildBallSkins(*resActor);

    // The level generator and the level data with its ring templates.
    auto* road = engine::GameObject::Create("RoadBuilder")->AddComponent<RoadBuilder>();
    road->ApplyRules(LoadRoadRules());
    // The database is shared because the screen is handed the same object at the end. The ring
    // templates go into it here, before the screen can use it.
    auto database = std::make_shared<LevelDatabase>(LoadLevelDatabase());
    Content::RegisterPlatformTemplates(*database, resZorbel->PlatformMaterialDefault);

    // The tower: a spinning container of platforms and the column.
    engine::GameObject* towerObject = engine::GameObject::Create("Tower");
    engine::GameObject* platforms = engine::GameObject::Create("Platforms", towerObject);
    Content::Pillar pillar = Content::BuildPillar(towerObject);
    auto* tower = towerObject->AddComponent<LevelController>();
    // The controller gets the platforms' container and the column as separate objects, so it can
    // handle the platforms without touching the column.
    tower->platformsContainer = platforms;
    tower->pillarTransform = pillar.column;

    engine::GameObject* cameraObject = BuildCamera();

    // Background behind the 3D scene, then the interface over it.
    engine::GameObject* backgroundCanvas = MakeCanvas("BackgroundCanvas", -10);
    engine::GameObject* backgroundObject = Layout::Fill(backgroundCanvas, "Background");
    auto* backgroundImage = backgroundObject->AddComponent<engine::RawImage>();
    // The picture fills the whole canvas, so it must not catch presses meant for the interface.
    backgroundImage->SetRaycastTarget(false);
    auto* background = backgroundObject->AddComponent<GradientBackground>();
    background->backgroundImage = backgroundImage;

    engine::GameObject* canvas = MakeCanvas("Canvas", 0);
    engine::GameObject* activities = Layout::Fill(canvas, "Activities");
    // Dialogs and activities find their place through these two references, which rely on
    // BuildServices having created the instance.
    GameApp::Instance->canvas = canvas;
    GameApp::Instance->activity = activities;

    // The game screen is built inactive and woken once it is wired, so that
    // its components are created with their references in place.
    engine::GameObject* screenObject = Layout::Fill(activities, "ZorbelActivity");
    screenObject->SetActive(false);
    HudLayout hud = BuildHud(screenObject);
    // Made after the HUD under the same parent, so the dialogs are drawn over it.
    engine::GameObject* dialogs = Layout::Fill(screenObject, "DlgMgr");
    auto* screen = screenObject->AddComponent<ZorbelActivity>();
    screen->DlgMgr = dialogs;

    // Toasts and the transition come after Activities on the same canvas, so they lie over the
    // game screen and its dialogs.
    engine::GameObject* toasts = Layout::Fill(canvas, "Toasts");
    toasts->AddComponent<ToastMgr>();
    engine::GameObject* fade = Layout::Fill(canvas, "Transition");
    // A deep ink between levels: a fade to near white reads as a flash.
    Layout::Picture(fade, "", engine::Color(0.16f, 0.17f, 0.25f, 0), false);
    // The picture starts with alpha 0 and takes no presses, so the cover is neither seen nor felt
    // until its colour is changed.
    fade->AddComponent<Transition>();
    ConnectAppFramework();

    // The ball, with the HUD's fire-mode bar.
    Content::BallRigSetup rigSetup;
    // The setup gathers what was built above; the tower, both registries and the HUD must
    // therefore exist before the ball.
    rigSetup.levelController = tower;
    rigSetup.resZorbel = resZorbel;
    rigSetup.resActor = resActor;
    rigSetup.comboObject = hud.comboObject;
    rigSetup.comboFillbarImage = hud.comboFillbarImage;
    rigSetup.comboWarningObject = hud.comboWarningObject;
    Content::BallRig rig = Content::BuildBallRig(rigSetup);

    // The bounce contact effect on the animated object, created once wired.
    rig.animated->SetActive(false);
    auto* hit = rig.animated->AddComponent<PlayerHitParticle>();
    hit->playerController = rig.controller;
    hit->levelController = tower;
    hit->playerPosition = rig.ball;
    hit->hitParticleTemplate = SplashTemplate();
    // The effect sits 0.11 above the point kBallOffset below the animated object: an offset of 0.5
    // would give y = -0.39.
    hit->particleOffset = {0, -Content::kBallOffset + 0.11f, 0};
    rig.animated->SetActive(true);

    // Added only now, since its target, the ball, did not exist when the camera was built.
    auto* follow = cameraObject->AddComponent<CameraFollow>();
    follow->target = rig.ball;
    follow->offsetY = 2.6f;
    follow->minYPosition = 2.0f;

    // The HUD and the ball need each other: the rig takes the HUD's fire-mode bar, so the table
    // can receive its controller only after the rig is built.
    hud.table->playerController = rig.controller;
    screen->role = rig.controller;
    screen->levelController = tower;
    screen->cameraFollow = follow;
    screen->gradientBackground = background;
    screen->table = hud.table;
    screen->levelDatabase = database;
    screen->winParticle = AddConfetti(cameraObject);
    engine::EventSystem::Current().SetFallbackReceiver(hud.table->gameObject());
    // New references for the screen or the table belong above this line, because waking the object
    // lets its components start with whatever they hold by then.
    screenObject->SetActive(true);

    // The desktop host's advert panel over everything, the skin previews over
    // the dialogs included (it never shows headless).
    BuildAdvertPanel(MakeCanvas("AdvertCanvas", engine::Canvas::kOverlaySortingOrder));
}

}  // namespace Zorbel
