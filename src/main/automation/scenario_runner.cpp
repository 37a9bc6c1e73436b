/*
 * Feeds a timed list of commands into the running game. Step takes lines in order from next_ while
 * their time has come and hands each to Run, which turns it into pointer, back-key or host events,
 * a bot switch, or an output. An error or a quit ends the loop, so later lines due in the same
 * frame do not run.
 */
#include "main/automation/scenario_runner.h"

#include <cstdio>
#include <iostream>

#include "bridge/mirelo_bridge.h"
#include "engine/core/time.h"
#include "engine/ui/event_system.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_find.h"

namespace Zorbel {

engine::Vector2 ReferencePointToScreen(float x, float y)
{
    // The axes scale separately, so a window of another shape stretches the point with it: on a
    // 360 x 640 screen, (360, 320) becomes (180, 160).
    const float sx = static_cast<float>(engine::Screen::width()) / 720.0f;
    const float sy = static_cast<float>(engine::Screen::height()) / 1280.0f;
    return {x * sx, y * sy};
}

ScenarioRunner::ScenarioRunner(Scenario scenario, AutoplayBot& bot, ErrorCollector& errors, Hooks hooks)
    : scenario_(std::move(scenario))
    , bot_(bot)
    , errors_(errors)
    , hooks_(std::move(hooks))
{
}

void ScenarioRunner::SetAutoplay(bool on, bool human)
{
    // Without a human bot the flag drops to false here, so the careful bot gets the finger.
    human = human && humanBot_;
    // The bot that gives up the finger lifts it.
    if (!on || human) bot_.Release();
    if (humanBot_ && (!on || !human)) humanBot_->Release();
    autoplay_ = on;
    human_ = on && human;
}

void ScenarioRunner::Step()
{
    const double now = engine::Time::unscaledTimeAsDouble();
    while (next_ < scenario_.lines.size() && !quit_ && error_.empty()) {
        // Lines run in list order: one with an earlier time still waits for those before it.
        const ScenarioLine& line = scenario_.lines[next_];
        // A small tolerance: frame times add up in floating point.
        if (line.at > now + 1e-6) break;
        ++next_;
        Run(line);
    }
}

void ScenarioRunner::Run(const ScenarioLine& line)
{
    engine::EventSystem& events = engine::EventSystem::Current();
    const engine::Vector2 middle(
        static_cast<float>(engine::Screen::width()) * 0.5f, static_cast<float>(engine::Screen::height()) * 0.5f);
    // Recorded before it runs, so a click that finds nothing is in the recording too.
    if (hooks_.record && line.command != ScenarioCommand::Dump && line.command != ScenarioCommand::Screenshot
        && line.command != ScenarioCommand::Quit)
        hooks_.record(line);
    switch (line.command) {
    case ScenarioCommand::Press: events.PointerDown(middle, 0); break;
    case ScenarioCommand::Release: events.PointerUp(middle, 0); break;
    case ScenarioCommand::Tap: {
        const engine::Vector2 at = ReferencePointToScreen(line.x, line.y);
        events.PointerDown(at, 0);
        events.PointerUp(at, 0);
        break;
    }
    case ScenarioCommand::Click: {
        // The path is looked up only now, so the object has to exist when the line runs.
        const std::optional<engine::Vector2> at = engine::FindUIScreenPoint(line.text);
        if (!at) {
            error_ = "scenario line " + std::to_string(line.lineNumber) + ": click " + line.text
                + ": no active object found at that path";
            return;
        }
        events.PointerDown(*at, 0);
        events.PointerUp(*at, 0);
        break;
    }
    case ScenarioCommand::Back: events.BackKey(); break;
    case ScenarioCommand::Host:
        if (Mirelo::MireloBridge::Ins) Mirelo::MireloBridge::Ins->OnMsgByNative(line.text);
        break;
    case ScenarioCommand::Autoplay: SetAutoplay(line.on, line.human); break;
    case ScenarioCommand::Dump:
        // Making the line also empties the error collector, so the next dump lists only later
        // errors.
        std::cout << MakeStateLine(errors_) << '\n';
        std::cout.flush();
        // A state line nobody can read would leave its reader guessing: the run ends.
        if (!std::cout) {
            outputFailed_ = true;
            error_ = "scenario line " + std::to_string(line.lineNumber)
                + ": cannot write the state line to standard output";
        }
        break;
    case ScenarioCommand::Screenshot:
        // Unlike a failed click or dump, this only prints a message and the run goes on.
        if (!hooks_.screenshot || !hooks_.screenshot(line.text))
            std::fprintf(
                stderr, "zorbel: scenario line %d: no frame to save as %s\n", line.lineNumber, line.text.c_str());
        break;
    case ScenarioCommand::Quit: quit_ = true; break;
    }
}

}  // namespace Zorbel
