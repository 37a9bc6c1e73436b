#pragma once
// JSON documents for activity intents, the saved skin lists and host messages.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

using JsonValue = nlohmann::json;

class JsonUtil {
public:
    JsonUtil() = delete;
    // Parses JSON text; an empty text reads as an empty array. Text that is
    // not JSON throws nlohmann::json::parse_error (callers decide the default).
    static JsonValue NewArray(std::string_view json);
    // Writes a document as compact JSON text.
    static std::string Stringify(const JsonValue& obj);
};

class ExtenJson {
public:
    ExtenJson() = delete;
    // Appends the integer v to the array jd (a null document becomes an array).
    static void put(JsonValue& jd, int v);
    // dv when index is past the end; otherwise the element's text form read
    // as a decimal integer, 0 when it does not read as one.
    static int optInt(const JsonValue& jd, int index, int dv);
};
