#pragma once
// A picture for UI images: its asset name (the renderer loads it from the
// asset folder by that name) and its size in pixels, which "native size" uses.
// An empty name is no picture.
#include <string>

#include "engine/core/types.h"

namespace engine {

struct Sprite {
    std::string name;
    Vector2 size{0, 0};

    bool IsEmpty() const { return name.empty(); }
    bool operator==(const Sprite&) const = default;
};

}  // namespace engine
