#pragma once
// Runs a scenario against the live game: each frame, before input is handled,
// every line whose time has come runs through the real input path (the event
// system, the back key, the host bridge's message handler).
#include <functional>
#include <string>

#include "engine/core/types.h"
#include "main/automation/autoplay_bot.h"
#include "main/automation/human_bot.h"
#include "main/automation/state_line.h"
#include "main/scenario.h"

namespace Zorbel {

class ScenarioRunner {
public:
    struct Hooks {
        std::function<bool(const std::string& path)> screenshot;  // false when no frame can be saved
        std::function<void(const ScenarioLine& line)> record;  // every input line as it runs
    };

    ScenarioRunner(Scenario scenario, AutoplayBot& bot, ErrorCollector& errors, Hooks hooks);

    // Runs the lines that are due; call once per frame, before the frame's input.
    void Step();
    bool QuitRequested() const { return quit_; }
    // A line failed (e.g. a click on a path that finds nothing): the run stops with status 2.
    bool Failed() const { return !error_.empty(); }
    // The failure is output that could not be written (exit status 1), not a bad scenario.
    bool OutputFailed() const { return outputFailed_; }
    const std::string& Error() const { return error_; }
    bool Finished() const { return next_ >= scenario_.lines.size(); }
    bool AutoplayOn() const { return autoplay_; }
    // The human-model bot has the finger rather than the careful one.
    bool HumanAutoplay() const { return autoplay_ && human_; }
    void SetAutoplay(bool on, bool human = false);
    // The human-model bot that `autoplay human` hands the finger to; without
    // one that command hands it to the careful bot.
    void SetHumanBot(HumanBot* bot) { humanBot_ = bot; }

private:
    void Run(const ScenarioLine& line);

    Scenario scenario_;
    AutoplayBot& bot_;
    ErrorCollector& errors_;
    Hooks hooks_;
    size_t next_ = 0;
    bool quit_ = false;
    bool autoplay_ = false;
    bool human_ = false;
    HumanBot* humanBot_ = nullptr;
    std::string error_;
    bool outputFailed_ = false;
};

// Screen pixels of a point on the 720 x 1280 reference canvas.
engine::Vector2 ReferencePointToScreen(float x, float y);

}  // namespace Zorbel
