#include "main/game_session.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/toast.h"
#include "bridge/imirelo_bridge.h"
#include "bridge/mirelo_bridge.h"
#include "bridge/mirelo_plat_desktop.h"
#include "engine/core/log.h"
#include "engine/core/loop.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/window/platform.h"
#include "engine/setup/engine_setup.h"
#include "game/progress/storage_zorbel.h"
#include "game/resources/res_zorbel_defaults.h"
#include "game/scene/setup/game_scene.h"
#include "game/screen/zorbel_activity.h"
#include "game/tower/level_dump.h"
#include "main/automation/autoplay_bot.h"
#include "main/automation/frame_report.h"
#include "main/automation/human_bot.h"
#include "main/automation/scenario_runner.h"
#include "main/automation/session_recorder.h"
#include "main/automation/soak_report.h"
#include "main/automation/state_line.h"
#include "main/path_checks.h"
#include "main/scenario.h"
#include "main/window_session.h"

namespace Zorbel {
namespace {

// Every path the run will write, checked against the store before anything is written.
std::string FirstStoreClash(const CommandLine& options, const Scenario& scenario, const std::string& storePath)
{
    // A path that was not given is empty and never clashes, so unused outputs need no test here.
    std::string clash = StoreClash(options.recordPath, storePath, "the recording");
    if (clash.empty()) clash = StoreClash(options.soakReportPath, storePath, "the soak report");
    if (clash.empty()) clash = StoreClash(options.frameReportPath, storePath, "the frame report");
    // The first clash found is the one reported; once it is set, the remaining lines are passed
    // over.
    for (const ScenarioLine& line : scenario.lines) {
        if (!clash.empty() || line.command != ScenarioCommand::Screenshot) continue;
        if (const std::string shot = StoreClash(line.text, storePath, "a screenshot"); !shot.empty())
            clash = "scenario line " + std::to_string(line.lineNumber) + ": " + shot;
    }
    return clash;
}

// Used when no --seed is given; the nanosecond count makes two runs very unlikely to start from
// the same seed.
int64_t ClockSeed()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Returns the whole text at once, so "-" or a FIFO holds up the start until its writer closes it.
// On failure only `error` is set.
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
    // The listener captures `this`, so the printer must not be moved and has to unregister before
    // it dies. Without a screen nothing is registered and Count stays 0.
    explicit ResultPrinter(ZorbelActivity* screen)
    {
        if (!screen) return;
        screen_ = screen;
        listener_ = screen->onLevelResult.Add([this](const char* result) { Print(result); });
    }
    ~ResultPrinter()
    {
        // The handle gives null if the screen has already gone, and then there is no listener list
        // left to remove from.
        if (ZorbelActivity* s = screen_.Get()) s->onLevelResult.Remove(listener_);
    }
    int Count() const { return count_; }

private:
    void Print(const char* result)
    {
        ZorbelActivity* s = screen_.Get();
        engine::PreferenceStore::CommitCurrent();  // the line reports saved progress
        // The frames are counted from the start of the level's run: begun at frame 100 and ended
        // at frame 460, it prints 360.
        std::printf("{\"result\":\"%s\",\"level\":%d,\"score\":%d,\"coins\":%d,\"frames\":%llu}\n", result,
            s->currentLevelIndex, s->score, StorageZorbel::GetCoin(),
            static_cast<unsigned long long>(engine::Time::frameCount() - s->runStartFrame));
        // Output to a pipe is block-buffered, so without the flush a reading program would see
        // results late and in batches.
        std::fflush(stdout);
        ++count_;
    }
    engine::Handle<ZorbelActivity> screen_;
    int listener_ = 0;
    int count_ = 0;
};

}  // namespace

// The runner keeps using the bots and the error collector, so it is declared after them and is
// destroyed first. `started` means that there is something for Finish to tear down, and `status`
// is what Finish will return.
struct GameSession::Impl {
    CommandLine options;
    Hooks hooks;
    Scenario scenario;
    std::unique_ptr<WindowSession> window;
    std::unique_ptr<ErrorCollector> errors;
    SessionRecorder recorder;
    AutoplayBot bot;
    std::unique_ptr<HumanBot> humanBot;
    std::unique_ptr<ScenarioRunner> runner;
    std::unique_ptr<ResultPrinter> results;
    SoakReport soak;
    FrameReport frameReport;
    bool quit = false;
    bool screenshotFailed = false;
    bool dumps = false;
    bool started = false;
    int status = 0;
};

GameSession::GameSession(CommandLine options)
    : GameSession(std::move(options), Hooks())
{
}

GameSession::GameSession(CommandLine options, Hooks hooks)
    : impl_(std::make_unique<Impl>())
{
    impl_->options = std::move(options);
    impl_->hooks = std::move(hooks);
}

GameSession::~GameSession()
{
    // Covers a session dropped without a call to Finish; after a normal Finish the flag is already
    // false.
    if (impl_->started) Finish();
}

std::optional<int> GameSession::Start()
{
    Impl& s = *impl_;
    const CommandLine& options = s.options;
    engine::Random::InitState(options.seed ? *options.seed : ClockSeed());
    if (options.dumpLevel) {
        std::fputs((DumpLevelFromAssets(*options.dumpLevel) + "\n").c_str(), stdout);
        return 0;
    }

    const std::string storePath
        = options.prefsPath.empty() ? engine::PreferenceStore::DefaultPath() : options.prefsPath;
    if (const std::string problem = StorePathProblem(storePath); !problem.empty()) {
        std::fprintf(stderr, "zorbel: %s\n", problem.c_str());
        return 2;
    }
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
        s.scenario = ParseScenario(text);
        if (!s.scenario.error.empty()) {
            std::fprintf(stderr, "zorbel: %s\n", s.scenario.error.c_str());
            return 2;
        }
    }
    if (const std::string clash = FirstStoreClash(options, s.scenario, storePath); !clash.empty()) {
        std::fprintf(stderr, "zorbel: %s\n", clash.c_str());
        return 2;
    }

    // Before the first worker thread starts.
    if (!options.headless) engine::PreparePlatformWindow();

    // The sounds decode on a worker while the window and its GL context are made.
    PreloadDefaultSounds();

    // The window first: without a display there is nothing else to do. The sound
    // device opens on a worker meanwhile (taken by the engine's wiring below).
    if (!options.headless) {
        engine::Audio::OpenAhead(engine::AudioOutputKind::Device);
        std::string error;
        s.window = WindowSession::Open(options, false, error);
        if (!s.window) {
            std::fprintf(stderr, "zorbel: %s; try: zorbel --headless --autoplay\n", error.c_str());
            return 1;
        }
    } else if (ScenarioTakesScreenshots(s.scenario)) {
        // Headless screenshots draw into an off-screen surface; without one they are skipped.
        std::string error;
        s.window = WindowSession::Open(options, true, error);
        if (!s.window) engine::Log::Warning("No off-screen surface for screenshots: " + error);
    }

    // Collecting first: a store that cannot be used at start-up shows in the first state line.
    s.errors = std::make_unique<ErrorCollector>();
    engine::PreferenceStore::Open(storePath);
    engine::EngineWiring wiring;
    // A window plays sound on the sound card (or silently when there is none).
    wiring.audio = options.headless ? engine::HeadlessAudioOutput() : engine::AudioOutputKind::Device;
    // The platform step: the window's events, then the scenario's lines due
    // this frame, then the bot (none until the runner exists below).
    wiring.platformEvents = [&s] {
        if (s.window) s.window->PollEvents();
        if (!s.runner) return;
        s.runner->Step();
        if (s.runner->HumanAutoplay())
            s.humanBot->Step();
        else if (s.runner->AutoplayOn())
            s.bot.Step();
    };
    if (s.window && !options.headless) wiring.render = [&s] { s.window->Render(); };
    engine::InstallEngine(std::move(wiring));

    Mirelo::MireloPlatDesktop::Settings& host = Mirelo::MireloPlatDesktop::Defaults();
    host.policy = Mirelo::ParseHostPolicy(options.hostPolicy).value_or(Mirelo::HostPolicy::Ok);
    host.advertSeconds = options.headless ? 0.0f : 3.0f;
    if (s.hooks.exit)
        host.quit = s.hooks.exit;
    else
        host.quit = [&s] { s.quit = true; };
    host.showToast = [](const std::string& text, int /*time*/) { ToastUtil::show(text); };
    if (s.hooks.createHost) Mirelo::MireloBridge::createPlat = s.hooks.createHost;

    SceneOptions sceneOptions;
    sceneOptions.debugLevels = options.debugLevels;
    BuildGameScene(sceneOptions);

    if (!options.recordPath.empty()) {
        std::string error;
        char frameDt[32];
        std::snprintf(frameDt, sizeof frameDt, "%.9g", static_cast<double>(options.frameDt));
        const std::string header = "Zorbel recording, " + VersionText() + "Replay: zorbel --headless --script FILE"
            + (options.frameDt != CommandLine{}.frameDt ? std::string(" --frame-dt ") + frameDt : std::string())
            + (options.seed ? " --seed " + std::to_string(*options.seed) : std::string(" --seed <the seed>"))
            + " --prefs <a copy of the store as it was> --host " + options.hostPolicy;
        if (!s.recorder.Open(options.recordPath, header, error)) {
            std::fprintf(stderr, "zorbel: %s\n", error.c_str());
            s.started = true;
            Finish();
            return 2;
        }
        if (s.window) {
            SessionRecorder& recorder = s.recorder;
            s.window->onPointer = [&recorder](bool down, float x, float y, bool onSurface) {
                if (down)
                    recorder.RecordPointerDown(x, y, onSurface);
                else
                    recorder.RecordPointerUp(onSurface);
            };
            s.window->onBack = [&recorder] { recorder.RecordBack(); };
        }
        if (options.autoplay) {
            ScenarioLine on;
            on.command = ScenarioCommand::Autoplay;
            on.on = true;
            on.human = options.humanAutoplay;
            s.recorder.Record(on);
        }
    }

    // The desktop host keeps every call it gets for the next state line; when
    // no dump is to come nothing would ever take them, so they are let go of
    // after each frame instead of piling up for the life of the process.
    s.dumps = s.hooks.keepHostCalls
        || std::any_of(s.scenario.lines.begin(), s.scenario.lines.end(),
            [](const ScenarioLine& line) { return line.command == ScenarioCommand::Dump; });

    ScenarioRunner::Hooks runnerHooks;
    if (s.recorder.IsOpen()) runnerHooks.record = [&s](const ScenarioLine& line) { s.recorder.Record(line); };
    runnerHooks.screenshot = [&s](const std::string& path) {
        const bool saved = s.window && s.window->Screenshot(path);
        s.screenshotFailed |= !saved;
        return saved;
    };
    s.humanBot = std::make_unique<HumanBot>(static_cast<uint64_t>(options.seed.value_or(0)), options.revives);
    s.runner = std::make_unique<ScenarioRunner>(std::move(s.scenario), s.bot, *s.errors, runnerHooks);
    s.runner->SetHumanBot(s.humanBot.get());
    s.runner->SetAutoplay(options.autoplay, options.humanAutoplay);
    if (options.autoplay) s.results = std::make_unique<ResultPrinter>(ZorbelActivity::Instance.Get());
    std::string soakError;
    s.started = true;
    if (!s.soak.Open(options.soakReportEvery, options.soakReportPath, ZorbelActivity::Instance.Get(), soakError)) {
        std::fprintf(stderr, "zorbel: %s\n", soakError.c_str());
        Finish();
        return 2;
    }
    std::string frameReportError;
    if (!s.frameReport.Open(options.frameReportPath, ZorbelActivity::Instance.Get(), frameReportError)) {
        std::fprintf(stderr, "zorbel: %s\n", frameReportError.c_str());
        Finish();
        return 2;
    }
    return std::nullopt;
}

bool GameSession::Step()
{
    Impl& s = *impl_;
    const CommandLine& options = s.options;
    const float dt = s.window && !options.headless ? s.window->NextFrameTime() : options.frameDt;
    engine::FrameLoop::Main().RunFrame(dt);
    s.soak.AfterFrame();
    if (s.window)
        s.frameReport.AfterFrame(s.window->LastSceneScale(), s.window->LastPixelLighting());
    else
        s.frameReport.AfterFrame();
    if (Mirelo::MireloPlatDesktop* host = Mirelo::MireloPlatDesktop::Active(); host && !s.dumps) host->TakeCalls();
    if (s.hooks.afterFrame) s.hooks.afterFrame();
    if (s.runner->Failed()) {
        std::fprintf(stderr, "zorbel: %s\n", s.runner->Error().c_str());
        s.status = s.runner->OutputFailed() ? 1 : 2;
        return false;
    }
    if (s.runner->QuitRequested() || s.quit || (s.window && s.window->QuitRequested())) return false;
    if (s.results && options.levels > 0 && s.results->Count() >= options.levels) return false;
    return true;
}

// Gives an empty object until Start has made the error collector.
std::string GameSession::StateLine() { return impl_->errors ? MakeStateLine(*impl_->errors) : std::string("{}"); }

int GameSession::Finish()
{
    Impl& s = *impl_;
    if (!s.started) return s.status;
    // Cleared first, so a second call, or the destructor, only gets the stored status back.
    s.started = false;
    // The printer goes while the screen still exists, so its listener is removed properly and no
    // result is printed during the teardown.
    s.results.reset();
    s.frameReport.Close();
    s.recorder.Close();
    // Files the run was asked for and could not write: said on stderr, and the run failed.
    for (const std::string& failure : {s.recorder.WriteError(), s.soak.WriteError()}) {
        if (failure.empty()) continue;
        std::fprintf(stderr, "zorbel: %s\n", failure.c_str());
        // An earlier status is kept: a scenario error that set 2 stays 2 even if the recording
        // could not be written either.
        s.status = s.status == 0 ? 1 : s.status;
    }
    if (s.screenshotFailed && s.status == 0) s.status = 1;
    // The flush brings out errors in text still buffered, and ferror those from earlier writes,
    // such as result lines sent to a closed pipe.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "zorbel: cannot write to standard output\n");
        s.status = s.status == 0 ? 1 : s.status;
    }
    // The engine's hooks call into the runner and the window, so the engine stops before either
    // goes. The store closes last, so that it is still open during the whole teardown.
    engine::ShutdownEngine();
    s.runner.reset();
    if (s.window) s.window->Close();
    engine::PreferenceStore::Close();
    return s.status;
}

}  // namespace Zorbel
