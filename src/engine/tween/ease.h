#pragma once
// Easing curves: the shape of a tween's progress. Evaluate maps the linear
// progress t (0 at the start, 1 at the end) to the eased progress; curves
// such as the back and elastic ones leave 0..1 on the way and always end on
// exactly 0 and 1. The default curve of every tween is OutQuad.
#include <cstdint>

namespace engine {

// clang-format off
enum class Ease : uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,  // overshoot 1.70158
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

constexpr Ease kDefaultEase = Ease::OutQuad;
// The usual overshoot of the back curves: InBack dips about 10% below the start.
constexpr float kBackOvershoot = 1.70158f;

// Eased progress for t in 0..1 (t outside is clamped).
float EaseEvaluate(Ease ease, float t);

}  // namespace engine
