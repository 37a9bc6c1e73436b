#pragma once
// The tower's central column: a white cylinder. The level controller sets the
// column's local scale to (1, n, 1) and its local position to (0, n - 1, 0)
// for a level of n platforms; the column sits in a holder scaled by 0.5 in
// height, with its mesh reaching from its origin down one unit, so that for
// every n it runs from just below the bottom platform to just above the top one.
#include "engine/core/game_object.h"

namespace Zorbel::Content {

struct Pillar {
    engine::GameObject* holder = nullptr;
    engine::GameObject* column = nullptr;  // the level controller's pillarTransform
};

Pillar BuildPillar(engine::GameObject* parent = nullptr);

}  // namespace Zorbel::Content
