/*
 * Assembles the playable tower in order of dependency: the registries are filled first, the
 * platform templates take their material from them, then come the tower with its level controller
 * and last the ball, which is wired to the controller and both registries. The returned struct
 * only points at what was made here.
 */
#include "game/scene/content/tower_scene.h"

#include "game/resources/res_zorbel_defaults.h"
#include "game/scene/content/ball_skins.h"
#include "game/scene/content/platform_materials.h"
#include "game/scene/content/platform_templates.h"

namespace Zorbel::Content {

TowerScene BuildTowerScene(const LevelDatabase& database, const TowerSceneOptions& options)
{
    TowerScene scene;
    engine::GameObject* registries = engine::GameObject::Create("Registries");
    scene.resZorbel = registries->AddComponent<ResZorbel>();
    if (options.loadResources) {
        LoadDefaultResources(*scene.resZorbel);
    } else {
        // Default-constructed project data, so the field is not null when nothing is loaded.
        scene.resZorbel->projectData = std::make_shared<ProjectData>();
    }
    ApplyPlatformMaterials(*scene.resZorbel);
    scene.resActor = registries->AddComponent<ResActor>();
    BuildBallSkins(*scene.resActor);
    // Has to follow ApplyPlatformMaterials: each template's builder captures this pointer by
    // value, so a later change of the registry field would not reach it.
    RegisterPlatformTemplates(database, scene.resZorbel->PlatformMaterialDefault);

    scene.tower = engine::GameObject::Create("Tower");
    scene.platformsContainer = engine::GameObject::Create("Platforms", scene.tower);
    scene.pillar = BuildPillar(scene.tower);
    scene.levelController = scene.tower->AddComponent<LevelController>();
    scene.levelController->platformsContainer = scene.platformsContainer;
    scene.levelController->pillarTransform = scene.pillar.column;

    BallRigSetup rig;
    rig.levelController = scene.levelController;
    rig.resZorbel = scene.resZorbel;
    rig.resActor = scene.resActor;
    rig.comboObject = options.comboObject;
    rig.comboFillbarImage = options.comboFillbarImage;
    rig.comboWarningObject = options.comboWarningObject;
    scene.ball = BuildBallRig(rig);
    return scene;
}

}  // namespace Zorbel::Content
