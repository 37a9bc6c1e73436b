#pragma once
// The zorbel command line (see README "Command line").
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Zorbel {

// The headless frame time's range: finer steps would crawl, coarser ones skip physics.
constexpr float kMinFrameDt = 0.001f;
constexpr float kMaxFrameDt = 0.5f;
// The highest level index --dump-level prints (the highest a store may hold).
constexpr int kMaxDumpLevel = 1000000;

struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    float frameDt = 1.0f / 60.0f;
    std::string prefsPath;  // empty: the user's data folder
    std::optional<int64_t> seed;
    std::string scriptPath;  // "-" reads standard input
    bool autoplay = false;
    bool humanAutoplay = false;  // --autoplay human: the human-model bot plays
    int revives = 0;  // with --autoplay human: revive offers the bot takes
    int levels = -1;  // with autoplay: stop after this many results
    std::string hostPolicy = "ok";
    std::optional<int> dumpLevel;
    int windowWidth = 720;
    int windowHeight = 1280;
    bool debugLevels = false;
    std::string recordPath;
    int soakReportEvery = 0;  // 0: no soak report
    std::string soakReportPath;  // empty: standard error
    std::string frameReportPath;  // empty: no frame report
};

struct ParseResult {
    CommandLine options;
    std::string error;  // one line; empty when the arguments are good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();
std::string VersionText();

}  // namespace Zorbel
