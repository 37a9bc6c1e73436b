/*
 * Turns a linear progress t into an eased one by choosing a curve for the given Ease value.
 * EaseEvaluate settles both ends and NaN first, then runs tweeny's curves over the range 0 to 1,
 * except that the exponential and elastic ones go to the local formulas. Nothing here keeps state,
 * so a result depends on the two arguments alone.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <cstdint>  // tweeny needs it on GCC 12 and does not include it itself
#include <tweeny/tweeny.h>

namespace engine {
namespace {

using E = tweeny::easing;
constexpr float kPi = 3.14159265358979f;

// tweeny's exponential curves never reach 0 and 1 at the ends (2^-10 is left
// over), and its elastic curves jump to the end at t = 0.999; these are the
// classic formulas with exact ends instead.
float InExpo(float t) { return t <= 0 ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f)); }
float OutExpo(float t) { return t >= 1 ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t); }
float InOutExpo(float t)
{
    if (t <= 0) return 0.0f;
    if (t >= 1) return 1.0f;
    // The halves meet at t = 0.5, where both powers are 2^0 and both sides give 0.5. They mirror
    // each other: t = 0.25 gives 0.5 * 2^-5 = 0.015625 and t = 0.75 gives 0.984375.
    return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f) : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
}

// Period 0.3 (0.45 for in-out), amplitude 1.
float OutElastic(float t)
{
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    constexpr float p = 0.3f;
    // The shift of p / 4 makes the sine -1 at t = 0, so the curve leaves from 0 without a jump. At
    // t = 0.15 the sine is 1 and the value about 1.35, the first overshoot.
    return std::pow(2.0f, -10.0f * t) * std::sin((t - p / 4) * (2 * kPi) / p) + 1.0f;
}
float InElastic(float t) { return 1.0f - OutElastic(1.0f - t); }
float InOutElastic(float t)
{
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    constexpr float p = 0.45f;
    const float u = 2 * t - 1;
    // u runs from -1 to 1: the swing grows before 0 and dies away after it, and both formulas give
    // 0.5 at u = 0.
    if (u < 0) return -0.5f * std::pow(2.0f, 10.0f * u) * std::sin((u - p / 4) * (2 * kPi) / p);
    return 0.5f * std::pow(2.0f, -10.0f * u) * std::sin((u - p / 4) * (2 * kPi) / p) + 1.0f;
}

}  // namespace

float EaseEvaluate(Ease ease, float t)
{
    if (!(t > 0)) return 0.0f;  // also catches NaN
    if (t >= 1) return 1.0f;
    switch (ease) {
    case Ease::Linear: return E::linear.run(t, 0.0f, 1.0f);
    case Ease::InSine: return E::sinusoidalIn.run(t, 0.0f, 1.0f);
    case Ease::OutSine: return E::sinusoidalOut.run(t, 0.0f, 1.0f);
    case Ease::InOutSine: return E::sinusoidalInOut.run(t, 0.0f, 1.0f);
    case Ease::InQuad: return E::quadraticIn.run(t, 0.0f, 1.0f);
    case Ease::OutQuad: return E::quadraticOut.run(t, 0.0f, 1.0f);
    case Ease::InOutQuad: return E::quadraticInOut.run(t, 0.0f, 1.0f);
    case Ease::InCubic: return E::cubicIn.run(t, 0.0f, 1.0f);
    case Ease::OutCubic: return E::cubicOut.run(t, 0.0f, 1.0f);
    case Ease::InOutCubic: return E::cubicInOut.run(t, 0.0f, 1.0f);
    case Ease::InQuart: return E::quarticIn.run(t, 0.0f, 1.0f);
    case Ease::OutQuart: return E::quarticOut.run(t, 0.0f, 1.0f);
    case Ease::InOutQuart: return E::quarticInOut.run(t, 0.0f, 1.0f);
    case Ease::InQuint: return E::quinticIn.run(t, 0.0f, 1.0f);
    case Ease::OutQuint: return E::quinticOut.run(t, 0.0f, 1.0f);
    case Ease::InOutQuint: return E::quinticInOut.run(t, 0.0f, 1.0f);
    case Ease::InExpo: return InExpo(t);
    case Ease::OutExpo: return OutExpo(t);
    case Ease::InOutExpo: return InOutExpo(t);
    case Ease::InCirc: return E::circularIn.run(t, 0.0f, 1.0f);
    case Ease::OutCirc: return E::circularOut.run(t, 0.0f, 1.0f);
    case Ease::InOutCirc: return E::circularInOut.run(t, 0.0f, 1.0f);
    case Ease::InElastic: return InElastic(t);
    case Ease::OutElastic: return OutElastic(t);
    case Ease::InOutElastic: return InOutElastic(t);
    case Ease::InBack: return E::backIn.run(t, 0.0f, 1.0f);
    case Ease::OutBack: return E::backOut.run(t, 0.0f, 1.0f);
    case Ease::InOutBack: return E::backInOut.run(t, 0.0f, 1.0f);
    case Ease::InBounce: return E::bounceIn.run(t, 0.0f, 1.0f);
    case Ease::OutBounce: return E::bounceOut.run(t, 0.0f, 1.0f);
    case Ease::InOutBounce: return E::bounceInOut.run(t, 0.0f, 1.0f);
    }
    // Reached only by a value that is none of the enumerators; it then plays linearly.
    return t;
}

}  // namespace engine
