#pragma once
// The game screen's own effects: the splash a bounce leaves on the platform
// (a template the hit effect pools) and the confetti of a win.
#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"

namespace Zorbel {

// The splash template, registered once and kept inactive with the templates.
engine::GameObject* SplashTemplate();
// A burst of confetti in front of the camera, played on a win; a camera of its
// own draws it over the dialogs.
engine::ParticleSystem* AddConfetti(engine::GameObject* camera);

}  // namespace Zorbel
