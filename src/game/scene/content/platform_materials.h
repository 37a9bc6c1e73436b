#pragma once
// The tower's materials: breakable segments (glossy, lit, white so that each
// platform's "_Color" block shows its own colour), obstacles (near-black with
// a sharp highlight, never mistaken for a platform colour) and the white pillar.
#include "engine/render/material.h"

namespace Zorbel {
class ResZorbel;
}

namespace Zorbel::Content {

engine::MaterialPtr MakePlatformMaterialDefault();
engine::MaterialPtr MakePlatformMaterialObstacle();
engine::MaterialPtr MakePillarMaterial();

// Gives the registry the two platform materials.
void ApplyPlatformMaterials(ResZorbel& registry);

}  // namespace Zorbel::Content
