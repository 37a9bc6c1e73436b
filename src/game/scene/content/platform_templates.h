#pragma once
// The platform templates of the level data: for every platform type a ring
// of elementsAmount segments around the tower's axis, registered as a
// resource template under the type's templateObject path. Each segment is a
// child of the ring's root in element order, with a wedge mesh, a convex
// collider and a renderer in the default platform
// material; the root carries the Platform component that lists them. Colliders are boxes
// matching the wedges where the ball looks down (see platform_templates.cpp).
//
// The type's name picks the look: "Petal..." rings have wider, separated
// petals, "Gear..." rings have a tooth on every other segment, everything else
// is a plain ring. Every shape covers the ball's test spot (content_layout.h).
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "game/tower/level.h"
#include "game/tower/level_database.h"

namespace Zorbel::Content {

// Fills `root` with a ring of `type`'s shape; the segments use `material`.
void BuildPlatformRing(engine::GameObject* root, const LevelPlatformType& type, const engine::MaterialPtr& material);

// Registers one template per platform type of the database (a path already
// registered is replaced). Returns how many were registered.
int RegisterPlatformTemplates(const LevelDatabase& database, const engine::MaterialPtr& material);

}  // namespace Zorbel::Content
