/*
 * Computes a graphic's tint from a start time, a duration and two end colours, and combines it
 * with its own colour and group alpha for drawing. A new fade starts from whatever tintColor gives
 * at that moment, so interrupting one causes no jump.
 */
#include "engine/ui/graphic.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {

double Graphic::Now() const { return tintUnscaled_ ? Time::unscaledTimeAsDouble() : Time::timeAsDouble(); }

Color Graphic::tintColor() const
{
    // Also keeps the division below away from a zero duration.
    if (tintDuration_ <= 0) return tintTo_;
    const float t = static_cast<float>(std::clamp((Now() - tintStart_) / tintDuration_, 0.0, 1.0));
    return Lerp(tintFrom_, tintTo_, t);
}

bool Graphic::IsTintFading() const { return tintDuration_ > 0 && Now() - tintStart_ < tintDuration_; }

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha)
{
    // Read before any fade field changes; tintUnscaled_ must in turn be set before Now() is called
    // for the new start, or the start comes from the wrong clock.
    const Color current = tintColor();
    Color to = target;
    if (!useAlpha) to.a = current.a;
    tintFrom_ = current;
    tintTo_ = to;
    tintUnscaled_ = ignoreTimeScale;
    tintStart_ = Now();
    tintDuration_ = duration > 0 ? duration : 0;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale)
{
    Color to = tintColor();
    to.a = alpha;
    CrossFadeColor(to, duration, ignoreTimeScale, true);
}

Color Graphic::DrawColor() const
{
    const Color tint = tintColor();
    const float groups = gameObject() ? CanvasGroup::EffectiveAlpha(*gameObject()) : 1.0f;
    return {color_.r * tint.r, color_.g * tint.g, color_.b * tint.b, color_.a * tint.a * groups};
}

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

}  // namespace engine
