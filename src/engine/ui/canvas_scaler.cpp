/*
 * Turns a screen size into a scale factor using the stored modes, reference resolution and match.
 * The setters refuse or clamp bad values, which keeps the divisors at 1 or more and the constant
 * factor above 0, so ComputeScaleFactor does not check them again.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/ui/screen.h"

namespace engine {

void CanvasScaler::SetReferenceResolution(Vector2 resolution)
{
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(resolution.x >= 1 && resolution.y >= 1)) {
        Log::Warning("CanvasScaler: ignoring reference resolution " + std::to_string(resolution.x) + "x"
            + std::to_string(resolution.y));
        return;
    }
    reference_ = resolution;
}

void CanvasScaler::SetMatchWidthOrHeight(float match)
{
    match_ = std::isnan(match) ? 0 : std::clamp(match, 0.0f, 1.0f);
}

void CanvasScaler::SetConstantScaleFactor(float factor)
{
    if (!(factor > 0)) {
        Log::Warning("CanvasScaler: ignoring scale factor " + std::to_string(factor));
        return;
    }
    constantFactor_ = factor;
}

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const
{
    if (scaleMode_ == UIScaleMode::ConstantPixelSize) return constantFactor_;
    if (!(screen.x > 0 && screen.y > 0)) return 1;
    const float wRatio = screen.x / reference_.x;
    const float hRatio = screen.y / reference_.y;
    switch (matchMode_) {
    case ScreenMatchMode::Expand: return std::min(wRatio, hRatio);
    case ScreenMatchMode::Shrink: return std::max(wRatio, hRatio);
    case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    // With ratios 2 and 0.5 and a match of 0.5 this gives 1 + (-1 - 1) * 0.5 = 0, so a factor of
    // 1; a plain average would give 1.25.
    const float logBlend = std::log2(wRatio) + (std::log2(hRatio) - std::log2(wRatio)) * match_;
    return std::exp2(logBlend);
}

float CanvasScaler::scaleFactor() const
{
    return ComputeScaleFactor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

}  // namespace engine
