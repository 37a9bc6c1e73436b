/*
 * Maps layer numbers to names and back by scanning one small table, so a layer added in the header
 * stays nameless until it has a row here.
 */
#include "engine/core/layers.h"

namespace engine::Layers {
namespace {
struct Named {
    int layer;
    const char* name;
};
constexpr Named kLayers[] = {{Default, "Default"}, {UI, "UI"}, {Actors, "Actors"}, {Effects, "Effects"}};
}  // namespace

int NameToLayer(std::string_view name)
{
    for (const Named& n : kLayers)
        if (name == n.name) return n.layer;
    return -1;
}

const char* LayerToName(int layer)
{
    for (const Named& n : kLayers)
        if (layer == n.layer) return n.name;
    return "";
}

}  // namespace engine::Layers
