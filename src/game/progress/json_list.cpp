#include "game/progress/json_list.h"

#include <charconv>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace Zorbel::JsonList {
namespace {

// A whole text as a decimal integer, with optional spaces around and a sign; 0 otherwise.
int ParseDecimal(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return 0;
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return (error == std::errc() && end == text.data() + text.size()) ? value : 0;
}

}  // namespace

void Put(JsonValue& list, int v)
{
    if (list.is_null()) list = JsonValue::array();
    if (!list.is_array()) {
        engine::Log::Error("JsonList: cannot append " + std::to_string(v) + " to a " + list.type_name());
        return;
    }
    list.push_back(v);
}

int OptInt(const JsonValue& list, size_t index, int dv)
{
    if (!list.is_array() || index >= list.size()) return dv;
    const JsonValue& element = list[index];
    if (element.is_string()) return ParseDecimal(element.get_ref<const std::string&>());
    // A nested array or object never reads as a number; writing it out could
    // recurse as deep as a damaged save is nested.
    if (element.is_structured()) return 0;
    return ParseDecimal(element.dump());
}

}  // namespace Zorbel::JsonList
