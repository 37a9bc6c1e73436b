#pragma once
// One run of the game for a parsed command line, frame by frame: the desktop
// runner calls Step in a loop, the browser once per animation frame. Both run
// the same set-up, the same FrameLoop and the same frame order.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "main/command_line.h"

namespace Mirelo {
class IMireloBridge;
}

namespace Zorbel {

class GameSession {
public:
    struct Hooks {
        // The host's answer to the game asking to leave; unset: the run ends.
        std::function<void()> exit;
        // Makes the host the bridge talks to; unset: the built-in stand-in host.
        std::function<std::unique_ptr<Mirelo::IMireloBridge>()> createHost;
        // Keep the host calls for the next state line even when no scenario
        // dumps (the page may ask for one at any time).
        bool keepHostCalls = false;
        // Told after each frame has been run (and drawn).
        std::function<void()> afterFrame;
    };

    explicit GameSession(CommandLine options);
    GameSession(CommandLine options, Hooks hooks);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Sets everything up. Nothing when the game is ready to run; otherwise the
    // exit status to end with at once (a level dump, a bad scenario, no window).
    std::optional<int> Start();
    // Runs one frame; false once the run is over (quit, scenario end, levels done).
    bool Step();
    // Tears the game down; the process exit status.
    int Finish();

    // The state line of the automation contract, now.
    std::string StateLine();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Zorbel
