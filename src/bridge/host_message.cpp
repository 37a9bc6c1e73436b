/*
 * Turns loosely typed host JSON into ints and strings. ReadInt and ReadText look a field up with
 * Member and put its value into text with TextForm; ReadInt then hands that text to ParseInt, so
 * 1, 1.0 and "1" all read as 1. NestingDepth works apart from them, on raw text that has not been
 * parsed yet. No state is kept between calls.
 */
#include "bridge/host_message.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Mirelo {

namespace {

const JsonValue* Member(const JsonValue& msg, std::string_view key)
{
    if (!msg.is_object()) return nullptr;
    const auto it = msg.find(key);
    return it == msg.end() ? nullptr : &*it;
}

}  // namespace

int HostMessage::ParseInt(std::string_view text)
{
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    text = text.substr(begin, end - begin);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // from_chars accepts a minus but no plus, so the plus is stripped by hand; without this
        // check "+-5" would go on to read as -5.
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) return 0;
    }
    int32_t value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "12abc" and "99999999999" are not integers.
    if (ec != std::errc() || ptr != text.data() + text.size()) return 0;
    return value;
}

int HostMessage::NestingDepth(std::string_view json, int limit)
{
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : json) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            // Past the limit the result is limit + 1, not the true depth. Within it, "[[1],{}]"
            // gives 2.
            if (deepest > limit) return deepest;
        } else if (c == ']' || c == '}') {
            if (depth > 0) --depth;
        }
    }
    return deepest;
}

std::string HostMessage::TextForm(const JsonValue& value)
{
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_float()) {
        // A whole float is written without a fraction, as the host's runtime prints it.
        const double d = value.get<double>();
        // Under 1e15 the cast fits and a double holds whole numbers exactly: 3.0 becomes "3",
        // while 2.5 goes on to dump and stays "2.5".
        if (std::isfinite(d) && std::floor(d) == d && std::fabs(d) < 1e15)
            return std::to_string(static_cast<long long>(d));
    }
    return value.dump(-1, ' ', false, JsonValue::error_handler_t::replace);
}

int HostMessage::ReadInt(const JsonValue& msg, std::string_view key, int dv)
{
    const JsonValue* v = Member(msg, key);
    if (!v) return dv;
    // A member that is present but null has the text "null" and so reads as 0, not dv; ReadText
    // gives dv there.
    return ParseInt(TextForm(*v));
}

std::string HostMessage::ReadText(const JsonValue& msg, std::string_view key, std::string_view dv)
{
    const JsonValue* v = Member(msg, key);
    if (!v || v->is_null()) return std::string(dv);
    return TextForm(*v);
}

}  // namespace Mirelo
