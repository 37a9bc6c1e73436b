#pragma once
// Typed reads and writes of the preference store, each read with a default.
// No cache: every get reads the store, every put is written and flushed before
// it returns. Booleans are the integers 1 and 0; only exactly 1 reads as true.
#include <string>
#include <string_view>

namespace Zorbel {

class PreferenceBase {
public:
    static std::string GetString(std::string_view key, std::string_view dv);
    static void PutString(std::string_view key, std::string_view v);
    static int GetInt(std::string_view key, int dv);
    static void PutInt(std::string_view key, int v);
    static bool GetBool(std::string_view key, bool dv);
    static void PutBool(std::string_view key, bool v);
};

}  // namespace Zorbel
