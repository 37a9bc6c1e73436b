#pragma once
// The ball's particle effects: the trail (small white puffs left behind while
// fire mode is off) and the fire (orange and red flames around the ball in
// fire mode). Both simulate in world space so they stream behind a moving ball.
#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"

namespace Zorbel::Content {

// Plays at once.
engine::ParticleSystem* AddTrailEffect(engine::GameObject* parent);
// Waits to be played.
engine::ParticleSystem* AddFireEffect(engine::GameObject* parent);

}  // namespace Zorbel::Content
