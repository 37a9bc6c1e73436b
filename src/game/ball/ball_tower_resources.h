#pragma once
// The tower's view of the game resources (platform materials, turning speed,
// break sound), read from the resource registry at every use. The ball
// installs it when it is created.
#include "game/tower/tower_resources.h"

namespace Zorbel {

const TowerResources& BallTowerResources();

}  // namespace Zorbel
