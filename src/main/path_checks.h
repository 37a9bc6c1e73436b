#pragma once
// Checks on the paths the command line and a scenario name, made before the
// game starts: a path that would hang the game or write over the player's
// saved progress is refused with one clear line.
#include <string>

namespace Zorbel {

// Why `path` cannot be the preference store (a folder, a FIFO, a device); empty when it can.
std::string StorePathProblem(const std::string& path);
// Why `path` cannot be read as a scenario (a folder, a device, closed standard
// input for "-"); empty when it can.
std::string ScriptPathProblem(const std::string& path);
// Why the game must not write `path` for `what` ("the recording"): it is the
// store at `storePath` or one of its companion files. Empty when it may.
std::string StoreClash(const std::string& path, const std::string& storePath, const std::string& what);

}  // namespace Zorbel
