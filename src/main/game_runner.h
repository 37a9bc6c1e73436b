#pragma once
// Runs the game for a parsed command line; returns the process exit status.
#include "main/command_line.h"

namespace Zorbel {

int RunGame(const CommandLine& options);

}  // namespace Zorbel
