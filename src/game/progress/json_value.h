#pragma once
// The game's JSON document value: objects, arrays, texts, integers, booleans.
#include <nlohmann/json.hpp>

using JsonValue = nlohmann::json;
