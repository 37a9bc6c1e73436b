#pragma once
// Reading the fields of one host message. The host is loose about types: an
// integer field may come as a JSON number (1) or as text holding digits ("1").
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace Mirelo {

using JsonValue = nlohmann::json;

class HostMessage {
public:
    HostMessage() = delete;
    // The member's text form read as a 32-bit decimal integer; dv when the member
    // is missing, 0 when its text does not read as one (booleans, fractions, words).
    static int ReadInt(const JsonValue& msg, std::string_view key, int dv = 0);
    // A text member as is, another value in its JSON text form, dv when missing or null.
    static std::string ReadText(const JsonValue& msg, std::string_view key, std::string_view dv = "");
    // The text form of a JSON value as the host would have written it ("1", "abc", "true").
    static std::string TextForm(const JsonValue& value);
    // A decimal integer in text, with optional blanks around and a sign; 0 when it is not one.
    static int ParseInt(std::string_view text);
    // How deeply arrays and objects nest in a JSON text (brackets inside strings
    // do not count), stopping early once past `limit`. Read before parsing: a
    // message nested tens of thousands of levels deep would exhaust the stack.
    static int NestingDepth(std::string_view json, int limit);
};

}  // namespace Mirelo
