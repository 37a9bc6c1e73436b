#pragma once
// The one place that plugs the engine's subsystems into the main frame loop
// (engine/core/loop.h orders the frame; this fills its hooks):
//   platform events  the caller's (window events, scenario runner, bot)
//   fixed tweens     tweens that advance in the physics step
//   physics world    the one physics world's step
//   frame tweens     tweens that advance with the frame
//   after late       the sound output renders or plays this frame's sound
//   commit saves     one durable transaction for whatever the frame saved
//   render           the caller's (the window's renderer), absent headless
// Games, tests and benchmarks all wire the loop through InstallEngine, so the
// frame they run is the frame the player gets.
#include <functional>
#include <optional>

#include "engine/audio/audio.h"

namespace engine {

struct EngineWiring {
    // Where sound goes; nullopt leaves the sound output alone (tests of
    // subsystems that play nothing).
    std::optional<AudioOutputKind> audio;
    std::function<void()> platformEvents;
    std::function<void()> render;
};

void InstallEngine(EngineWiring wiring);
// The sound output of a headless run: nobody hears it, so nothing is mixed
// unless ZORBEL_AUDIO asks for the mix ("loopback": rendered into memory as
// fast as the game runs; "device": the sound card).
AudioOutputKind HeadlessAudioOutput();
// Clears the scene, the tweens, the hooks, the physics world and the sound
// output, in that order (the scene's components may still touch the others
// while they are destroyed).
void ShutdownEngine();

}  // namespace engine
