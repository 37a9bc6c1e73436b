#pragma once
// Reading and growing the integer lists the progress keeps as JSON arrays
// (owned skins, offered skins).
#include <cstddef>

#include "game/progress/json_value.h"

namespace Zorbel::JsonList {

// Appends the integer v to the array.
void Put(JsonValue& list, int v);
// Element `index` read as an integer: dv when the index is at or past the end;
// otherwise the element's text form read as a decimal integer, 0 when it does
// not read as one (a text "7" reads as 7, 3.5 or true as 0).
int OptInt(const JsonValue& list, size_t index, int dv);

}  // namespace Zorbel::JsonList
