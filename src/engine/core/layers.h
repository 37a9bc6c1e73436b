#pragma once
// Rendering layers by number, with names. Layer 0 is "Default"; the skin
// previews draw on "Actors" above the dialogs.
#include <string_view>

namespace engine {

namespace Layers {
constexpr int Default = 0;
constexpr int UI = 5;
constexpr int Actors = 8;
// The layer number of a name, or -1.
int NameToLayer(std::string_view name);
const char* LayerToName(int layer);
}  // namespace Layers

}  // namespace engine
