/*
 * Turns a page address's query into the same CommandLine that the command line yields. Each pair
 * is cut out first and decoded afterwards, then matched against the few known keys. A bad value
 * leaves its option as it was and adds a warning, an unknown key is passed over silently, and a
 * repeated key's last good value wins.
 */
#include "main/query_options.h"

#include <charconv>

namespace Zorbel {
namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// %XX and '+' as a form would send them; a broken escape stays as it is.
std::string Decode(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, the letter A. The result is not decoded again, so "%2B"
            // stays a plus sign.
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

// An empty value counts as on, so a bare "autoplay" works. `out` is left alone when the value is
// not recognised.
bool ParseFlag(const std::string& value, bool& out)
{
    if (value.empty() || value == "1" || value == "true" || value == "yes" || value == "on") {
        out = true;
        return true;
    }
    if (value == "0" || value == "false" || value == "no" || value == "off") {
        out = false;
        return true;
    }
    return false;
}

}  // namespace

QueryOptions ParseQueryOptions(std::string_view query)
{
    QueryOptions result;
    CommandLine& options = result.options;
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    while (!query.empty()) {
        const size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (pair.empty()) continue;
        const size_t eq = pair.find('=');
        // Decoding only after the cuts lets a value hold "%26" or "%3D" without being split there.
        const std::string key = Decode(pair.substr(0, eq));
        const std::string value = eq == std::string_view::npos ? std::string() : Decode(pair.substr(eq + 1));
        auto ignore = [&](const char* expected) {
            result.warnings.push_back("Page address: ignored " + key + "=" + value + " (expected " + expected + ")");
        };
        if (key == "seed") {
            int64_t seed = 0;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
            // The whole value must be used up: "12x" stops at the x and is ignored, as is a number
            // too large for 64 bits.
            if (ec == std::errc() && end == value.data() + value.size() && !value.empty())
                options.seed = seed;
            else
                ignore("a whole number");
        } else if (key == "autoplay") {
            if (!ParseFlag(value, options.autoplay)) ignore("1 or 0");
        } else if (key == "debug-levels") {
            if (!ParseFlag(value, options.debugLevels)) ignore("1 or 0");
        } else if (key == "host") {
            if (value == "ok" || value == "fail" || value == "nofill" || value == "never")
                options.hostPolicy = value;
            else
                ignore("ok, fail, nofill or never");
        }
    }
    return result;
}

}  // namespace Zorbel
