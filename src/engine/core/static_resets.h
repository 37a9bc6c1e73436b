#pragma once
// Process-wide state that tests put back between cases. A file that keeps
// static state (a class's switches, caches, a single instance's settings)
// registers its own reset next to that state:
//
//     namespace { const engine::StaticReset kReset("SoundMgr", [] { SoundMgr::ResetStatics(); }); }
//
// and a fixture calls StaticResets::ResetAll(), which clears the scene first
// (components going away may still touch static state), then runs every
// registered reset, then puts back the core's own clocks, routines, resources
// and frame loop. A class that gains state cannot be forgotten by a fixture,
// and only what the binary links is reset.
namespace engine {

class StaticResets {
public:
    using ResetFn = void (*)();
    static void Register(const char* name, ResetFn reset);
    static void ResetAll();
    // How many resets are registered (diagnostics).
    static int Count();
};

// Registers a reset when a file's statics are initialised.
struct StaticReset {
    StaticReset(const char* name, StaticResets::ResetFn reset) { StaticResets::Register(name, reset); }
};

}  // namespace engine
