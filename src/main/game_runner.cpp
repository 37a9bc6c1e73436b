#include "main/game_runner.h"

#include <atomic>
#include <csignal>
#include <signal.h>

#include "main/game_session.h"

namespace Zorbel {
namespace {

std::atomic<bool> g_interrupted{false};

void OnSignal(int) { g_interrupted.store(true); }

// A stop request (Ctrl+C, a service manager's SIGTERM) only raises a flag: the
// loop then ends the run cleanly, the store closed. Installed before anything
// that can take time, so that a request is never met by the default action.
// A reader gone from standard output shows as a failed write, not a signal.
void InstallStopHandlers()
{
    struct sigaction stop {};
    stop.sa_handler = OnSignal;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGINT, &stop, nullptr);
    sigaction(SIGTERM, &stop, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace

int RunGame(const CommandLine& options)
{
    InstallStopHandlers();
    GameSession session(options);
    if (const std::optional<int> status = session.Start()) return *status;
    while (!g_interrupted.load() && session.Step()) {}
    return session.Finish();
}

}  // namespace Zorbel
