/*
 * Turns the text of a scenario into a list of timed commands, and writes a single command back as
 * text. Parsing goes line by line: the comment is cut, the time is read and checked against the
 * line before, and the command word decides how the rest is read. The first bad line ends the
 * parse with an error and no commands. The number reader and writer at the top serve both
 * directions, so a formatted line can be parsed again.
 */
#include "main/scenario.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace Zorbel {
namespace {

// Takes a word only if strtod consumes all of it: "1.5" passes, "1.5s" stops at the s and fails,
// and "inf" or "nan" parse but are not finite. The output may be written even when the result is
// false.
bool ReadNumber(const std::string& word, double& out)
{
    // Without this an empty word would pass as 0, and "tap 5" would be taken as a tap with Y = 0.
    if (word.empty()) return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return end == word.c_str() + word.size() && std::isfinite(out);
}

size_t CommentStart(const std::string& line)
{
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) return i;
    return std::string::npos;
}

std::string Trim(const std::string& s)
{
    // The '\r' lets files with Windows line ends parse, since getline strips only the '\n'.
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

std::string FormatNumber(double v)
{
    char buf[512];  // a double's fixed form can run to hundreds of digits
    // Nine decimals are always printed, so the zeros stripped below are never those of the whole
    // part: 100 gives "100.000000000", then "100.", then "100".
    std::snprintf(buf, sizeof buf, "%.9f", v);  // enough to land a recorded time in its own frame
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

Scenario ParseScenario(const std::string& text)
{
    Scenario result;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    double lastAt = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines count too, so the number in an error matches the text as an
        // editor shows it.
        ++number;
        std::string line = raw;
        // '#' starts a comment at the start of a line or after a blank, so that a
        // path's "#K" (child K) is no comment; a host message's JSON may hold
        // " #" in its texts, so a host line has no comment after its command.
        if (const size_t hash = CommentStart(line); hash != std::string::npos) {
            // Position decides: in "3 press # host x" the word comes after the '#', so the comment
            // is cut, while a '#' inside a host message comes later than the command and stays.
            const size_t host = line.find(" host ");
            const bool isHost = host != std::string::npos && host < hash;
            if (!isHost) line = line.substr(0, hash);
        }
        line = Trim(line);
        if (line.empty()) continue;
        auto fail = [&](const std::string& why) {
            result.error = "scenario line " + std::to_string(number) + ": " + why + ": " + Trim(raw);
        };
        std::istringstream words(line);
        std::string atWord, command;
        words >> atWord >> command;
        ScenarioLine out;
        out.lineNumber = number;
        if (!ReadNumber(atWord, out.at) || out.at < 0) {
            fail("the line does not start with a time in seconds");
            break;
        }
        // Equal times are allowed, so several commands can share one moment and keep their order.
        if (out.at < lastAt) {
            fail("times must not go backwards");
            break;
        }
        lastAt = out.at;
        std::string rest;
        // Takes the rest of the line as it stands, so blanks inside a host message survive; only
        // its ends are trimmed.
        std::getline(words, rest);
        rest = Trim(rest);
        bool ok = true;
        if (command == "press" || command == "release" || command == "back" || command == "dump" || command == "quit") {
            out.command = command == "press" ? ScenarioCommand::Press
                : command == "release"       ? ScenarioCommand::Release
                : command == "back"          ? ScenarioCommand::Back
                : command == "dump"          ? ScenarioCommand::Dump
                                             : ScenarioCommand::Quit;
            ok = rest.empty();
            if (!ok) fail("'" + command + "' takes no arguments");
        } else if (command == "tap") {
            out.command = ScenarioCommand::Tap;
            std::istringstream xy(rest);
            std::string xs, ys, extra;
            xy >> xs >> ys >> extra;
            double x = 0, y = 0;
            // A third word lands in extra and fails the line; a missing one leaves its string
            // empty, which ReadNumber refuses.
            ok = ReadNumber(xs, x) && ReadNumber(ys, y) && extra.empty();
            out.x = static_cast<float>(x);
            out.y = static_cast<float>(y);
            if (!ok) fail("'tap' wants two numbers X Y");
        } else if (command == "click" || command == "screenshot") {
            out.command = command == "click" ? ScenarioCommand::Click : ScenarioCommand::Screenshot;
            out.text = rest;
            ok = !rest.empty() && rest.find(' ') == std::string::npos;
            if (!ok) fail("'" + command + "' wants one argument");
        } else if (command == "host") {
            out.command = ScenarioCommand::Host;
            out.text = rest;
            ok = !rest.empty();
            if (!ok) fail("'host' wants a JSON message");
        } else if (command == "autoplay") {
            out.command = ScenarioCommand::Autoplay;
            ok = rest == "on" || rest == "human" || rest == "off";
            // "human" sets both flags, which is why FormatScenarioLine tests human before on.
            out.on = rest != "off";
            out.human = rest == "human";
            if (!ok) fail("'autoplay' wants on, human or off");
        } else {
            fail(command.empty() ? "a command is missing" : "unknown command '" + command + "'");
            ok = false;
        }
        if (!ok) break;
        result.lines.push_back(out);
    }
    // Drops the good lines read before the error, so a caller never gets half a scenario.
    if (!result.error.empty()) result.lines.clear();
    return result;
}

std::string FormatScenarioLine(const ScenarioLine& line)
{
    std::string at = FormatNumber(line.at);
    switch (line.command) {
    case ScenarioCommand::Press: return at + " press";
    case ScenarioCommand::Release: return at + " release";
    case ScenarioCommand::Tap: return at + " tap " + FormatNumber(line.x) + " " + FormatNumber(line.y);
    case ScenarioCommand::Click: return at + " click " + line.text;
    case ScenarioCommand::Back: return at + " back";
    case ScenarioCommand::Host: return at + " host " + line.text;
    case ScenarioCommand::Autoplay:
        return at + (line.human ? " autoplay human" : line.on ? " autoplay on" : " autoplay off");
    case ScenarioCommand::Dump: return at + " dump";
    case ScenarioCommand::Screenshot: return at + " screenshot " + line.text;
    case ScenarioCommand::Quit: return at + " quit";
    }
    return at;
}

}  // namespace Zorbel
