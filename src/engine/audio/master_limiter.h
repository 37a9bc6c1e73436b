#pragma once
// The last stage of the mix: a look-ahead peak limiter that keeps every output
// sample within the ceiling however many sounds stack up, and leaves a mix
// that stays under the ceiling untouched (only delayed by the look-ahead).
//
// How it bounds: each input sample x asks for a gain r = min(1, ceiling / |x|).
// The gain applied is a moving average, over the look-ahead window W, of the
// minimum of r over the last W samples (softened further by a slow release
// that can only lower it). Every term of the average at a sample covers that
// sample, so the applied gain never exceeds what that sample asked for: the
// output peak is at most the ceiling, with a ramp of W samples instead of a
// step. A final clamp only catches float rounding.
//
// Mono or interleaved stereo (one gain for both channels, so the image stays
// put), in place, no allocation after construction.
#include <vector>

namespace engine {

class MasterLimiter {
public:
    // -1 dBFS with a little room for 16-bit rounding and the device's dither.
    static constexpr float kCeiling = 0.8810f;  // -1.1 dBFS

    MasterLimiter(int frequency, int channels);

    void Process(float* samples, int frames);
    // The look-ahead delays the mix by this many frames (about 1.5 ms).
    int Latency() const { return window_ - 1; }

private:
    float AskedGain(float x) const;

    int window_;
    int channels_;
    float release_;  // per-sample recovery of the held gain toward 1
    // Ring buffers of the window: delayed input frames, and the gains asked and held.
    std::vector<float> delay_;
    std::vector<float> asked_;
    std::vector<float> held_;
    int pos_ = 0;
    double heldSum_;
    float released_ = 1;
    int sinceLoud_;  // frames since a sample asked for less than full gain, up to the window
};

}  // namespace engine
