#pragma once
// The colours of a colour-tint transition, one per state, multiplied by
// colorMultiplier, faded in over fadeDuration seconds (unscaled time).
#include "engine/core/types.h"

namespace engine {

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.961f, 0.961f, 0.961f, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color selectedColor{0.961f, 0.961f, 0.961f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;

    static ColorBlock Default() { return {}; }
    bool operator==(const ColorBlock&) const = default;
};

}  // namespace engine
