#pragma once
// The in-game HUD on the 720 x 1280 canvas: level badges with the progress
// bar between them, the score, coins, three key slots, the tap-to-play hint,
// the settings and skins buttons, the right panel, and the fire-mode bar.
#include "engine/core/game_object.h"

namespace engine {
class Image;
}

namespace Zorbel {

class ZorbelTable;

struct HudLayout {
    ZorbelTable* table = nullptr;
    // The fire-mode bar the ball drives.
    engine::GameObject* comboObject = nullptr;
    engine::Image* comboFillbarImage = nullptr;
    engine::GameObject* comboWarningObject = nullptr;
};

// Builds the HUD under `parent` (a full-screen UI object); the table's ball is set later.
HudLayout BuildHud(engine::GameObject* parent);

}  // namespace Zorbel
