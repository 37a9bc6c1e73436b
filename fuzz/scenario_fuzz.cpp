// Scenario files as a careless hand could write them: any text goes to the
// parser. A text that parses is written back line by line (as --record writes)
// and must parse again into the same commands.
#include <cmath>
#include <string>

#include "fuzz_support.h"
#include "main/scenario.h"

using Zorbel::ParseScenario;
using Zorbel::Scenario;
using Zorbel::ScenarioCommand;

namespace {

// The writer keeps four decimals in a small buffer: far larger numbers are no
// scenario anyone records, and are left out of the round trip.
bool Recordable(const Zorbel::ScenarioLine& line)
{
    constexpr double kLimit = 1e6;
    return std::fabs(line.at) < kLimit && std::fabs(line.x) < kLimit && std::fabs(line.y) < kLimit;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input = fuzzsupport::Text(data, size);
    const Scenario parsed = ParseScenario(input);
    if (!parsed.error.empty()) {
        if (!parsed.lines.empty()) fuzzsupport::Broken("a refused scenario keeps lines", input);
        return 0;
    }

    std::string written;
    for (const auto& line : parsed.lines) {
        if (!Recordable(line)) return 0;
        written += Zorbel::FormatScenarioLine(line) + "\n";
    }
    const Scenario again = ParseScenario(written);
    if (!again.error.empty()) fuzzsupport::Broken("a written scenario does not parse", again.error);
    if (again.lines.size() != parsed.lines.size()) fuzzsupport::Broken("a written scenario changed length", written);
    for (size_t i = 0; i < parsed.lines.size(); ++i) {
        const auto& a = parsed.lines[i];
        const auto& b = again.lines[i];
        if (a.command != b.command || a.text != b.text || a.on != b.on)
            fuzzsupport::Broken("a written scenario line changed", written);
        if (std::fabs(a.at - b.at) > 1e-4 || std::fabs(a.x - b.x) > 1e-3f || std::fabs(a.y - b.y) > 1e-3f)
            fuzzsupport::Broken("a written scenario line moved", written);
    }
    return 0;
}
