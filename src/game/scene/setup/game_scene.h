#pragma once
// The game scene, set up in code the way an editor would hold it: the
// application root and the app-wide services, the registries, the tower, the
// ball, the camera, the background, the HUD and the game screen, wired.
namespace Zorbel {

struct SceneOptions {
    bool debugLevels = false;  // show the level-jump row in the settings dialog
};

void BuildGameScene(const SceneOptions& options);

}  // namespace Zorbel
