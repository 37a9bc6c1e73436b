/*
 * Turns the argument list into a set of options, or an error text for the first thing wrong.
 * ParseCommandLine walks the arguments once, left to right; options with a value also consume the
 * next argument, and numbers must fill their whole text. An error leaves the loop at once with
 * earlier options already set, so callers must check error before using them. Rules between two
 * options are checked after the loop, so their order does not matter.
 */
#include "main/command_line.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#ifndef ZORBEL_VERSION
// Used when the build defines no value of its own. A build that does must pass a quoted string,
// since VersionText joins it to text.
#define ZORBEL_VERSION "0.0.0"
#endif
#ifndef ZORBEL_BUILD
#define ZORBEL_BUILD "dev"
#endif

namespace Zorbel {
namespace {

bool ParseInt(const std::string& text, int64_t& out)
{
    const char* end = text.data() + text.size();
    // Takes a minus sign but no plus sign or leading blank, and reports overflow through ec. On
    // "12x" it stops at the x, so the result is false although out already holds 12.
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

bool ParseFloat(const std::string& text, float& out)
{
    if (text.empty()) return false;
    char* end = nullptr;
    // Unlike ParseInt this accepts leading blanks, and also exponents such as "1e-2". The isfinite
    // test turns away "inf", "nan" and numbers too large for a float.
    out = std::strtof(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(out);
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args)
{
    ParseResult r;
    CommandLine& o = r.options;
    // Starts at index 0, so args must not contain the program's name: it would be refused as an
    // unknown option.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Fetches the argument after the option and moves i onto it, so the loop does not read it
        // again as an option. It does not look at what it takes: in "--seed --headless" the second
        // word becomes the seed's value and fails as a number.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        int64_t n = 0;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
            // The mode word is optional, so it is only peeked at. Any other word stays for the
            // next turn of the loop, as in "--autoplay --seed 5".
            if (i + 1 < args.size() && args[i + 1] == "human") {
                o.humanAutoplay = true;
                ++i;
            }
        } else if (a == "--revives") {
            if (!value(v)) break;
            // The upper limit also keeps n within int for the cast below; the other counts do the
            // same.
            if (!ParseInt(v, n) || n < 0 || n > 1000000) {
                r.error = "--revives wants a count of 0 or more, got '" + v + "'";
                break;
            }
            o.revives = static_cast<int>(n);
        } else if (a == "--debug-levels") {
            o.debugLevels = true;
        } else if (a == "--frame-dt") {
            if (!value(v)) break;
            // The number is written straight into o.frameDt, so after an error that field may hold
            // the refused value.
            if (!ParseFloat(v, o.frameDt) || o.frameDt < kMinFrameDt || o.frameDt > kMaxFrameDt) {
                r.error = "--frame-dt wants seconds from 0.001 to 0.5, got '" + v + "'";
                break;
            }
        } else if (a == "--prefs") {
            if (!value(o.prefsPath)) break;
            // An empty path would quietly mean the player's own store.
            if (o.prefsPath.empty()) {
                r.error = "--prefs wants the path of a store file, got an empty one";
                break;
            }
        } else if (a == "--seed") {
            if (!value(v)) break;
            // Any 64-bit integer will do, negative ones included.
            if (!ParseInt(v, n)) {
                r.error = "--seed wants an integer, got '" + v + "'";
                break;
            }
            o.seed = n;
        } else if (a == "--script") {
            if (!value(o.scriptPath)) break;
        } else if (a == "--record") {
            if (!value(o.recordPath)) break;
        } else if (a == "--frame-report") {
            if (!value(o.frameReportPath)) break;
        } else if (a == "--soak-report") {
            if (!value(v)) break;
            // Only the first colon splits, so the file name may contain more. "50:out.txt" gives
            // 50 and out.txt, and "50" leaves the path as it was, because substr with npos takes
            // the whole text. "50:" is refused for its empty name.
            const size_t colon = v.find(':');
            if (!ParseInt(v.substr(0, colon), n) || n < 1 || n > 100000000
                || (colon != std::string::npos && colon + 1 == v.size())) {
                r.error = "--soak-report wants N or N:FILE with N a positive integer, got '" + v + "'";
                break;
            }
            o.soakReportEvery = static_cast<int>(n);
            if (colon != std::string::npos) o.soakReportPath = v.substr(colon + 1);
        } else if (a == "--levels") {
            if (!value(v)) break;
            if (!ParseInt(v, n) || n < 1 || n > 100000000) {
                r.error = "--levels wants a positive integer, got '" + v + "'";
                break;
            }
            o.levels = static_cast<int>(n);
        } else if (a == "--host") {
            if (!value(v)) break;
            if (v != "ok" && v != "fail" && v != "nofill" && v != "never") {
                r.error = "--host wants ok, fail, nofill or never, got '" + v + "'";
                break;
            }
            o.hostPolicy = v;
        } else if (a == "--dump-level") {
            if (!value(v)) break;
            if (!ParseInt(v, n) || n < 0 || n > kMaxDumpLevel) {
                r.error = "--dump-level wants a level index from 0 to " + std::to_string(kMaxDumpLevel) + ", got '" + v
                    + "'";
                break;
            }
            o.dumpLevel = static_cast<int>(n);
        } else if (a == "--window") {
            if (!value(v)) break;
            // "720x1280" splits at index 3 into 720 and 1280. A second x makes the height fail as
            // a number, and a capital X is not found at all. The npos test has to come first,
            // since x + 1 would otherwise wrap round to 0.
            const size_t x = v.find('x');
            int64_t w = 0, h = 0;
            if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) || w < 64
                || h < 64 || w > 16384 || h > 16384) {
                r.error = "--window wants WIDTHxHEIGHT, got '" + v + "'";
                break;
            }
            o.windowWidth = static_cast<int>(w);
            o.windowHeight = static_cast<int>(h);
        } else {
            r.error = "unknown option '" + a + "' (see --help)";
            break;
        }
    }
    // The parser refuses --levels 0, so a value above 0 means the option was given.
    if (r.error.empty() && o.levels > 0 && !o.autoplay) r.error = "--levels needs --autoplay";
    // --revives 0 passes without the human bot, as it asks for nothing.
    if (r.error.empty() && o.revives > 0 && !o.humanAutoplay) r.error = "--revives needs --autoplay human";
    return r;
}

std::string UsageText()
{
    // The ranges and defaults are plain text here. A change to kMaxDumpLevel or to the frame time
    // limits has to be repeated by hand, as does a new option.
    return "usage: zorbel [options]              play in a window\n"
           "  --headless                  no window and no GPU: the same game loop, stepped with a fixed frame time\n"
           "  --frame-dt S                frame time when headless, 0.001 to 0.5 (default 1/60)\n"
           "  --prefs PATH                the preference store file (default: $XDG_DATA_HOME/zorbel/prefs.sqlite3)\n"
           "  --seed N                    seed the shared random generator (default: from the clock)\n"
           "  --script FILE               run a scenario; \"-\" reads standard input\n"
           "  --record FILE               write this session's input as a scenario\n"
           "  --autoplay                  a bot plays like a careful player\n"
           "  --autoplay human            a model of a person plays: it sees only the drawn tower, reacts\n"
           "                              0.2 s late and holds only while it judges the way clear\n"
           "  --revives N                 with --autoplay human: the bot takes N revive offers (adverts)\n"
           "  --levels N                  with --autoplay: stop after N level results and exit\n"
           "  --frame-report FILE         write each presented frame's time to FILE at exit (benchmarks)\n"
           "  --soak-report N[:FILE]      every N level results, one line of memory and pool counts (to FILE)\n"
           "  --host POLICY               desktop host's advert answers: ok (default), fail, nofill, never\n"
           "  --dump-level N              print the generated level of index N (0 to 1000000) as JSON and exit\n"
           "  --window WxH                window size (default 720x1280, scaled down to fit the screen)\n"
           "  --debug-levels              show the level-jump row in the settings dialog\n"
           "  --help, --version\n";
}

std::string VersionText() { return std::string("zorbel ") + ZORBEL_VERSION + " (build " + ZORBEL_BUILD + ")\n"; }

}  // namespace Zorbel
