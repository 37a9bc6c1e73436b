#include "main/game_runner.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <signal.h>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/toast.h"
#include "bridge/mirelo_bridge.h"
#include "bridge/mirelo_plat_desktop.h"
#include "engine/core/log.h"
#include "engine/core/loop.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/preference_store.h"
#include "engine/ui/event_system.h"
#include "engine/ui/screen.h"
#include "game/screen/zorbel_activity.h"
#include "game/progress/storage_zorbel.h"
#include "game/scene/setup/game_scene.h"
#include "game/tower/level_dump.h"
#include "main/automation/autoplay_bot.h"
#include "main/automation/human_bot.h"
#include "main/automation/frame_report.h"
#include "main/automation/scenario_runner.h"
#include "main/automation/session_recorder.h"
#include "main/automation/soak_report.h"
#include "main/automation/state_line.h"
#include "main/engine_setup.h"
#include "main/path_checks.h"
#include "main/scenario.h"
#include "main/window_session.h"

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

// Every path the run will write, checked against the store before anything is written.
std::string FirstStoreClash(const CommandLine& options, const Scenario& scenario, const std::string& storePath)
{
    std::string clash = StoreClash(options.recordPath, storePath, "the recording");
    if (clash.empty()) clash = StoreClash(options.soakReportPath, storePath, "the soak report");
    for (const ScenarioLine& line : scenario.lines) {
        if (!clash.empty() || line.command != ScenarioCommand::Screenshot) continue;
        if (const std::string shot = StoreClash(line.text, storePath, "a screenshot"); !shot.empty())
            clash = "scenario line " + std::to_string(line.lineNumber) + ": " + shot;
    }
    return clash;
}

int64_t ClockSeed()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool ReadScript(const std::string& path, std::string& text, std::string& error)
{
    if (path == "-") {
        std::ostringstream all;
        all << std::cin.rdbuf();
        text = all.str();
        return true;
    }
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the scenario file '" + path + "'";
        return false;
    }
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

// One JSON line per level result while the bot plays.
class ResultPrinter {
public:
    explicit ResultPrinter(ZorbelActivity* screen)
    {
        if (!screen) return;
        screen_ = screen;
        listener_ = screen->onLevelResult.Add([this](const char* result) { Print(result); });
    }
    ~ResultPrinter()
    {
        if (ZorbelActivity* s = screen_.Get()) s->onLevelResult.Remove(listener_);
    }
    int Count() const { return count_; }

private:
    void Print(const char* result)
    {
        ZorbelActivity* s = screen_.Get();
        engine::PreferenceStore::CommitCurrent();  // the line reports saved progress
        std::printf("{\"result\":\"%s\",\"level\":%d,\"score\":%d,\"coins\":%d,\"frames\":%llu}\n", result,
            s->currentLevelIndex, s->score, StorageZorbel::GetCoin(),
            static_cast<unsigned long long>(engine::Time::frameCount() - s->runStartFrame));
        std::fflush(stdout);
        ++count_;
    }
    engine::Handle<ZorbelActivity> screen_;
    int listener_ = 0;
    int count_ = 0;
};

}  // namespace

int RunGame(const CommandLine& options)
{
    InstallStopHandlers();
    engine::Random::InitState(options.seed ? *options.seed : ClockSeed());
    if (options.dumpLevel) {
        std::fputs((DumpLevelFromAssets(*options.dumpLevel) + "\n").c_str(), stdout);
        return 0;
    }

    const std::string storePath = options.prefsPath.empty() ? engine::PreferenceStore::DefaultPath() : options.prefsPath;
    if (const std::string problem = StorePathProblem(storePath); !problem.empty()) {
        std::fprintf(stderr, "zorbel: %s\n", problem.c_str());
        return 2;
    }
    Scenario scenario;
    if (!options.scriptPath.empty()) {
        std::string text, error;
        if (const std::string problem = ScriptPathProblem(options.scriptPath); !problem.empty()) {
            std::fprintf(stderr, "zorbel: %s\n", problem.c_str());
            return 2;
        }
        if (!ReadScript(options.scriptPath, text, error)) {
            std::fprintf(stderr, "zorbel: %s\n", error.c_str());
            return 2;
        }
        scenario = ParseScenario(text);
        if (!scenario.error.empty()) {
            std::fprintf(stderr, "zorbel: %s\n", scenario.error.c_str());
            return 2;
        }
    }
    if (const std::string clash = FirstStoreClash(options, scenario, storePath); !clash.empty()) {
        std::fprintf(stderr, "zorbel: %s\n", clash.c_str());
        return 2;
    }

    // The window first: without a display there is nothing else to do.
    std::unique_ptr<WindowSession> window;
    if (!options.headless) {
        std::string error;
        window = WindowSession::Open(options, false, error);
        if (!window) {
            std::fprintf(stderr, "zorbel: %s; try: zorbel --headless --autoplay\n", error.c_str());
            return 1;
        }
    } else if (ScenarioTakesScreenshots(scenario)) {
        // Headless screenshots draw into an off-screen surface; without one they are skipped.
        std::string error;
        window = WindowSession::Open(options, true, error);
        if (!window) engine::Log::Warning("No off-screen surface for screenshots: " + error);
    }

    // Collecting first: a store that cannot be used at start-up shows in the first state line.
    ErrorCollector errors;
    engine::PreferenceStore::Open(storePath);
    InstallEngine(options.headless ? OutputMode::Headless : OutputMode::Windowed);

    bool quit = false;
    Mirelo::MireloPlatDesktop::Settings& host = Mirelo::MireloPlatDesktop::Defaults();
    host.policy = Mirelo::ParseHostPolicy(options.hostPolicy).value_or(Mirelo::HostPolicy::Ok);
    host.advertSeconds = options.headless ? 0.0f : 3.0f;
    host.quit = [&quit] { quit = true; };
    host.showToast = [](const std::string& text, int /*time*/) { ToastUtil::show(text); };

    SceneOptions sceneOptions;
    sceneOptions.debugLevels = options.debugLevels;
    BuildGameScene(sceneOptions);

    SessionRecorder recorder;
    if (!options.recordPath.empty()) {
        std::string error;
        char frameDt[32];
        std::snprintf(frameDt, sizeof frameDt, "%.9g", static_cast<double>(options.frameDt));
        const std::string header = "Zorbel recording, " + VersionText() + "Replay: zorbel --headless --script FILE"
            + (options.frameDt != CommandLine{}.frameDt ? std::string(" --frame-dt ") + frameDt : std::string())
            + (options.seed ? " --seed " + std::to_string(*options.seed) : std::string(" --seed <the seed>"))
            + " --prefs <a copy of the store as it was> --host " + options.hostPolicy;
        if (!recorder.Open(options.recordPath, header, error)) {
            std::fprintf(stderr, "zorbel: %s\n", error.c_str());
            return 2;
        }
        if (window) {
            window->onPointer = [&recorder](bool down, float x, float y, bool onSurface) {
                if (down)
                    recorder.RecordPointerDown(x, y, onSurface);
                else
                    recorder.RecordPointerUp(onSurface);
            };
            window->onBack = [&recorder] { recorder.RecordBack(); };
        }
        if (options.autoplay) {
            ScenarioLine on;
            on.command = ScenarioCommand::Autoplay;
            on.on = true;
            on.human = options.humanAutoplay;
            recorder.Record(on);
        }
    }

    // The desktop host keeps every call it gets for the next state line; when
    // no dump is to come nothing would ever take them, so they are let go of
    // after each frame instead of piling up for the life of the process.
    const bool dumps = std::any_of(scenario.lines.begin(), scenario.lines.end(),
        [](const ScenarioLine& line) { return line.command == ScenarioCommand::Dump; });

    AutoplayBot bot;
    HumanBot humanBot(static_cast<uint64_t>(options.seed.value_or(0)), options.revives);
    ScenarioRunner::Hooks runnerHooks;
    if (recorder.IsOpen()) runnerHooks.record = [&recorder](const ScenarioLine& line) { recorder.Record(line); };
    bool screenshotFailed = false;
    runnerHooks.screenshot = [&window, &screenshotFailed](const std::string& path) {
        const bool saved = window && window->Screenshot(path);
        screenshotFailed |= !saved;
        return saved;
    };
    ScenarioRunner runner(std::move(scenario), bot, errors, runnerHooks);
    runner.SetHumanBot(&humanBot);
    runner.SetAutoplay(options.autoplay, options.humanAutoplay);
    std::unique_ptr<ResultPrinter> results;
    if (options.autoplay) results = std::make_unique<ResultPrinter>(ZorbelActivity::Instance);
    SoakReport soak;
    std::string soakError;
    if (!soak.Open(options.soakReportEvery, options.soakReportPath, ZorbelActivity::Instance, soakError)) {
        std::fprintf(stderr, "zorbel: %s\n", soakError.c_str());
        return 2;
    }

    FrameReport frameReport;
    std::string frameReportError;
    if (!frameReport.Open(options.frameReportPath, ZorbelActivity::Instance, frameReportError)) {
        std::fprintf(stderr, "zorbel: %s\n", frameReportError.c_str());
        return 2;
    }

    engine::FrameLoop& loop = engine::FrameLoop::Main();
    loop.hooks().platformEvents = [&] {
        if (window) window->PollEvents();
        runner.Step();
        if (runner.HumanAutoplay())
            humanBot.Step();
        else if (runner.AutoplayOn())
            bot.Step();
    };
    if (window && !options.headless) window->InstallRender(loop);

    int status = 0;
    while (!g_interrupted.load()) {
        const float dt = window && !options.headless ? window->NextFrameTime() : options.frameDt;
        loop.RunFrame(dt);
        soak.AfterFrame();
        frameReport.AfterFrame();
        if (Mirelo::MireloPlatDesktop* host = Mirelo::MireloPlatDesktop::Active(); host && !dumps) host->TakeCalls();
        if (runner.Failed()) {
            std::fprintf(stderr, "zorbel: %s\n", runner.Error().c_str());
            status = runner.OutputFailed() ? 1 : 2;
            break;
        }
        if (runner.QuitRequested() || quit || (window && window->QuitRequested())) break;
        if (results && options.levels > 0 && results->Count() >= options.levels) break;
    }
    results.reset();
    frameReport.Close();
    recorder.Close();
    // Files the run was asked for and could not write: said on stderr, and the run failed.
    for (const std::string& failure : {recorder.WriteError(), soak.WriteError()}) {
        if (failure.empty()) continue;
        std::fprintf(stderr, "zorbel: %s\n", failure.c_str());
        status = status == 0 ? 1 : status;
    }
    if (screenshotFailed && status == 0) status = 1;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "zorbel: cannot write to standard output\n");
        status = status == 0 ? 1 : status;
    }
    ShutdownEngine();
    if (window) window->Close();
    engine::PreferenceStore::Close();
    return status;
}

}  // namespace Zorbel
