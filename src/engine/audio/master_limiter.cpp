#include "engine/audio/master_limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr double kLookAheadSeconds = 0.0015;
constexpr double kReleaseSeconds = 0.08;

}  // namespace

MasterLimiter::MasterLimiter(int frequency, int channels)
    : window_(std::max(2, static_cast<int>(std::lround(kLookAheadSeconds * std::max(frequency, 1)))))
    , channels_(std::clamp(channels, 1, 2))
    , release_(static_cast<float>(1.0 - std::exp(-1.0 / (kReleaseSeconds * std::max(frequency, 1)))))
    , delay_(static_cast<size_t>(window_ * channels_), 0.0f)
    , asked_(static_cast<size_t>(window_), 1.0f)
    , held_(static_cast<size_t>(window_), 1.0f)
    , heldSum_(window_)
    , sinceLoud_(window_)
{
}

float MasterLimiter::AskedGain(float x) const
{
    const float a = std::fabs(x);
    // A broken sample (NaN, infinity) asks for silence rather than passing through.
    if (!(a <= kCeiling)) return std::isnan(a) ? 0.0f : kCeiling / a;
    return 1.0f;
}

void MasterLimiter::Process(float* samples, int frames)
{
    const size_t n = static_cast<size_t>(channels_);
    for (int i = 0; i < frames; ++i) {
        float* frame = samples + static_cast<size_t>(i) * n;
        const size_t slot = static_cast<size_t>(pos_);
        const size_t oldest = pos_ + 1 == window_ ? 0 : static_cast<size_t>(pos_) + 1;
        float asked = 1.0f;
        for (size_t c = 0; c < n; ++c) {
            delay_[slot * n + c] = std::isfinite(frame[c]) ? frame[c] : 0.0f;
            asked = std::min(asked, AskedGain(frame[c]));
        }
        asked_[slot] = asked;
        sinceLoud_ = asked < 1.0f ? 0 : std::min(sinceLoud_ + 1, window_);

        // Held gain: the least asked over the window, released slowly upward.
        // Once the window holds nothing loud the scan is skipped: a quiet mix
        // costs a few operations a sample.
        float least = 1.0f;
        if (sinceLoud_ < window_)
            for (float g : asked_) least = std::min(least, g);
        released_ = std::min(least, released_ + (1.0f - released_) * release_);
        if (least == 1.0f && released_ > 0.999999f) released_ = 1.0f;

        heldSum_ += static_cast<double>(released_) - static_cast<double>(held_[slot]);
        held_[slot] = released_;
        pos_ = pos_ + 1 == window_ ? 0 : pos_ + 1;

        // The output is the oldest frame still in the window (W - 1 behind):
        // every held gain averaged here was taken over a window that holds it.
        const float gain = std::clamp(static_cast<float>(heldSum_ / window_), 0.0f, 1.0f);
        for (size_t c = 0; c < n; ++c) frame[c] = std::clamp(delay_[oldest * n + c] * gain, -kCeiling, kCeiling);
    }
}

}  // namespace engine
