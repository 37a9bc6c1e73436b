#pragma once
// Finding UI objects by path for tests and the automation ("click PATH").
// A path is names separated by '/': the first name matches an active object
// anywhere in the scene, each next name an active object any number of levels
// below the previous match (nearest levels first, then sibling order), and a
// segment "#K" picks the previous match's child K (0 based, which must be
// active). When several objects match a name, each is tried in turn until the
// rest of the path matches.
#include <optional>
#include <string_view>

#include "engine/core/types.h"

namespace engine {

class GameObject;

// The first active object the path finds; null when none.
GameObject* FindUIObject(std::string_view path);
// The centre of the object's rectangle in canvas points ((0, 0) top left of its canvas).
Vector2 CanvasCenterOf(const GameObject& object);
// The centre of the object the path finds, in canvas points.
std::optional<Vector2> FindUICenter(std::string_view path);
// The same centre in screen pixels, ready for a tap.
std::optional<Vector2> FindUIScreenPoint(std::string_view path);

}  // namespace engine
