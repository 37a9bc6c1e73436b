/*
 * Stores keys and events in time order as they are added, so that evaluation can use a binary
 * search and events can be walked from earliest to latest.
 */
#include "engine/render/animation_clip.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
{
    for (const Keyframe& k : keys) AddKey(k.time, k.value);
}

void AnimationCurve::AddKey(float time, float value)
{
    // A key at an existing time goes after the older one, which makes a step: with (0,0), (1,5),
    // (1,9), (2,9) the curve climbs towards 5 and is 9 at time 1.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    keys_.insert(it, Keyframe{time, value});
}

float AnimationCurve::Evaluate(float time) const
{
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    auto next
        = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    // The two early returns leave time strictly inside the keys, so next is neither begin nor end.
    // For keys (1,10) and (3,20), time 1.5 gives u = 0.25 and the value 12.5.
    auto prev = next - 1;
    const float span = next->time - prev->time;
    const float u = span > 0 ? (time - prev->time) / span : 1.0f;
    return prev->value + (next->value - prev->value) * u;
}

float AnimationClip::Length() const
{
    // A set length wins even over longer curves. Otherwise events count too: curves ending at 0.8
    // and an event at 1.0 give 1.0.
    if (length > 0) return length;
    float longest = 0;
    for (const auto& b : bindings_) longest = std::max(longest, b.curve.Length());
    for (const auto& e : events_) longest = std::max(longest, e.time);
    return longest;
}

void AnimationClip::AddCurve(std::string path, AnimatedProperty property, AnimationCurve curve)
{
    bindings_.push_back({std::move(path), property, std::move(curve)});
}

void AnimationClip::AddEvent(float time, std::string name)
{
    auto it = std::upper_bound(
        events_.begin(), events_.end(), time, [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(it, AnimationEvent{time, std::move(name)});
}

}  // namespace engine
