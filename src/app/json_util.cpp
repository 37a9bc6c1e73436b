/*
 * Wraps JSON parsing and writing, and treats a document as a list of integers that can be appended
 * to and read leniently.
 */
#include "app/json_util.h"

#include "app/exten_system.h"

JsonValue JsonUtil::NewArray(std::string_view json)
{
    if (json.empty()) return JsonValue::array();
    return JsonValue::parse(json);
}

std::string JsonUtil::Stringify(const JsonValue& obj) { return obj.dump(); }

void ExtenJson::put(JsonValue& jd, int v)
{
    if (!jd.is_array()) jd = JsonValue::array();
    jd.push_back(v);
}

int ExtenJson::optInt(const JsonValue& jd, int index, int dv)
{
    if (!jd.is_array() || index < 0 || index >= static_cast<int>(jd.size())) return dv;
    // The number 12 and the string "12" both read as 12, while 1.5 becomes the text "1.5" and
    // reads as 0.
    const JsonValue& e = jd[static_cast<size_t>(index)];
    // The element's text form: a string's own text, any other value as JSON.
    return ExtenSystem::ToInt(e.is_string() ? e.get_ref<const std::string&>() : e.dump());
}
