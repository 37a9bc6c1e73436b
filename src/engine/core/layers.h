#pragma once
// Rendering layers by number, with names. Layer 0 is "Default"; the skin
// previews draw on "Actors" above the dialogs, the win confetti on "Effects".
#include <string_view>

namespace engine {

namespace Layers {
constexpr int Default = 0;
constexpr int UI = 5;
constexpr int Actors = 8;
// Effects that celebrate over the dialogs (the win confetti), drawn by a camera over the interface.
constexpr int Effects = 9;
// The layer number of a name, or -1.
int NameToLayer(std::string_view name);
const char* LayerToName(int layer);
}  // namespace Layers

}  // namespace engine
