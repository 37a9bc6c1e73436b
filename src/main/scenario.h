#pragma once
// Scenario files: one command per line, "AT COMMAND [ARGS]", '#' starts a
// comment, blank lines are ignored. A command runs in the first frame whose
// unscaled clock is at or past AT seconds (lines run in file order).
#include <string>
#include <vector>

namespace Zorbel {

enum class ScenarioCommand {
    Press,
    Release,
    Tap,  // x, y on the 720 x 1280 reference canvas, (0, 0) top left
    Click,  // path of a UI object
    Back,
    Host,  // a host message (JSON text)
    Autoplay,  // on / human / off
    Dump,
    Screenshot,
    Quit,
};

struct ScenarioLine {
    int lineNumber = 0;
    double at = 0;
    ScenarioCommand command = ScenarioCommand::Dump;
    float x = 0, y = 0;  // Tap
    bool on = false;  // Autoplay
    bool human = false;  // Autoplay on: the human-model bot
    std::string text;  // Click path, Host JSON, Screenshot file
};

struct Scenario {
    std::vector<ScenarioLine> lines;
    std::string error;  // names the line; empty when the whole text parsed
};

Scenario ParseScenario(const std::string& text);
// Writes a line back in the file format (used by --record).
std::string FormatScenarioLine(const ScenarioLine& line);

}  // namespace Zorbel
