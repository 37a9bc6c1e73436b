#pragma once
// The play content of the game scene made in one go: the resource registries
// (sounds and tuning from the asset folder, the platform materials, the ball
// skins), one platform template per platform type of the level database, the
// tower (the spinning container, the pillar, the level controller) and the
// ball. What the game screen adds (HUD, camera, dialogs) is not here.
#include "game/resources/res_actor.h"
#include "game/resources/res_zorbel.h"
#include "game/scene/content/ball_rig.h"
#include "game/scene/content/pillar.h"
#include "game/tower/level_controller.h"
#include "game/tower/level_database.h"

namespace Zorbel::Content {

struct TowerScene {
    ResZorbel* resZorbel = nullptr;
    ResActor* resActor = nullptr;
    engine::GameObject* tower = nullptr;
    engine::GameObject* platformsContainer = nullptr;
    Pillar pillar;
    LevelController* levelController = nullptr;
    BallRig ball;
};

struct TowerSceneOptions {
    // Load the game's sounds and tuning from the asset folder (off: built-in tuning, silence).
    bool loadResources = true;
    // The HUD's fire-mode bar, when it exists already.
    engine::GameObject* comboObject = nullptr;
    engine::Image* comboFillbarImage = nullptr;
    engine::GameObject* comboWarningObject = nullptr;
};

TowerScene BuildTowerScene(const LevelDatabase& database, const TowerSceneOptions& options = {});

}  // namespace Zorbel::Content
