#pragma once
// Wires the engine's subsystems into the main frame loop: tweens in the
// physics step and in the frame, the physics world, the sound output.
namespace Zorbel {

enum class OutputMode { Headless, Windowed };

void InstallEngine(OutputMode mode);
void ShutdownEngine();

}  // namespace Zorbel
