/*
 * Turns note descriptions into samples. AddVoice sums enveloped sine partials into a Mix one frame
 * at a time, while Noise and Biquad yield single values that a caller shapes and passes to
 * Mix::Add itself. Once the samples are taken out of the Mix, Normalise, FadeEdges and TrimTail
 * change them in place. Noise, Biquad and the phases inside AddVoice carry state from one sample
 * to the next, so samples must be produced in time order.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

int64_t Frames(double seconds) { return static_cast<int64_t>(std::llround(seconds * kRate)); }

// Twelve steps double the frequency: 69 gives 440 Hz and 81 gives 880. Fractions work, which is
// how a voice is detuned.
double MidiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

double DbToGain(double db) { return std::pow(10.0, db / 20.0); }

Mix::Mix(double seconds, bool circular)
    : Mix(Frames(seconds), circular)
{
}

// A zero or negative length still allocates one frame, giving the modulo in Add a non-zero
// divisor.
Mix::Mix(int64_t frames, bool circular)
    : data_(static_cast<size_t>(std::max<int64_t>(frames, 1)), 0.0f)
    , circular_(circular)
{
}

void Mix::Add(int64_t frame, double value)
{
    const int64_t n = size();
    if (circular_) {
        frame %= n;
        // The remainder keeps the sign of the frame: with n = 100, frame -30 stays -30 and becomes
        // 70 here.
        if (frame < 0) frame += n;
    } else if (frame < 0 || frame >= n) {
        return;
    }
    data_[static_cast<size_t>(frame)] += static_cast<float>(value);
}

double Noise::Next()
{
    // xorshift32: tiny, fast and the same on every machine.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The state is a non-zero 32-bit value, so the division gives 0 to 2 and the shift centres it
    // on zero.
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
}

Biquad::Biquad(Kind kind, double hz, double q)
    : kind_(kind)
{
    Set(hz, q);
}

// Only the coefficients change; the stored inputs and outputs stay, so a moving cutoff does not
// restart the filter.
void Biquad::Set(double hz, double q)
{
    // The upper limit, 19845 Hz, stays below half the sample rate.
    const double w = 2.0 * kPi * std::clamp(hz, 10.0, kRate * 0.45) / kRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    double b0 = 0, b1 = 0, b2 = 0;
    switch (kind_) {
    case Kind::LowPass:
        b0 = (1 - c) / 2;
        b1 = 1 - c;
        b2 = (1 - c) / 2;
        break;
    case Kind::HighPass:
        b0 = (1 + c) / 2;
        b1 = -(1 + c);
        b2 = (1 + c) / 2;
        break;
    case Kind::BandPass:  // peak gain 1 at the centre
        b0 = alpha;
        b1 = 0;
        b2 = -alpha;
        break;
    }
    const double a0 = 1 + alpha;
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2 * c / a0;
    a2_ = (1 - alpha) / a0;
}

double Biquad::Process(double x)
{
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older value must be overwritten first, or both history slots would hold the newest
    // input.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

void AddVoice(Mix& mix, double start, double hz, double level, const Voice& voice)
{
    static const std::vector<Partial> kSine = {Partial{}};
    const std::vector<Partial>& partials = voice.partials.empty() ? kSine : voice.partials;
    const double total = voice.length + voice.release;
    const int64_t first = Frames(start);
    const int64_t count = Frames(total);
    // Phase is accumulated per partial because the frequency may change every frame; computing it
    // from t alone would make the wave jump during a glide or vibrato.
    std::vector<double> phases(partials.size(), 0.0);
    for (int64_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double env = 1.0;
        if (t < voice.attack) env = 0.5 - 0.5 * std::cos(kPi * t / voice.attack);
        if (t > voice.length) env *= 0.5 + 0.5 * std::cos(kPi * std::min(1.0, (t - voice.length) / voice.release));
        double f = hz;
        // With hz 440 and glideTo 2, halfway gives about 622 Hz and the end 880.
        if (voice.glideTo > 0) f *= std::pow(voice.glideTo, std::min(1.0, t / total));
        if (voice.vibratoDepth > 0) {
            // The vibrato fades in, as a singer's does.
            const double depth = voice.vibratoDepth * std::min(1.0, t / 0.25);
            f *= std::pow(2.0, depth * std::sin(2 * kPi * voice.vibratoHz * t) / 12.0);
        }
        double v = 0;
        for (size_t p = 0; p < partials.size(); ++p) {
            const Partial& partial = partials[p];
            const double pf = f * partial.ratio;
            if (pf >= kRate * 0.45) continue;  // no aliasing
            phases[p] += 2 * kPi * pf / kRate;
            const double decay = std::exp(-t * partial.decayScale / voice.decay);
            v += partial.level * decay * std::sin(phases[p]);
        }
        mix.Add(first + i, level * env * v);
    }
}

double Peak(const Samples& samples)
{
    double peak = 0;
    for (float v : samples) peak = std::max(peak, static_cast<double>(std::fabs(v)));
    return peak;
}

void Normalise(Samples& samples, double peakDb)
{
    const double peak = Peak(samples);
    if (peak <= 0) return;
    const double gain = DbToGain(peakDb) / peak;
    for (float& v : samples) v = static_cast<float>(v * gain);
}

void FadeEdges(Samples& samples, double fadeIn, double fadeOut)
{
    const int64_t n = static_cast<int64_t>(samples.size());
    // Clamping keeps the indices in range for short clips, where the two fades may overlap and
    // multiply. A zero-length fade skips its loop, and with it the division.
    const int64_t in = std::min(n, Frames(fadeIn));
    const int64_t out = std::min(n, Frames(fadeOut));
    for (int64_t i = 0; i < in; ++i)
        samples[static_cast<size_t>(i)] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / in));
    for (int64_t i = 0; i < out; ++i)
        samples[static_cast<size_t>(n - 1 - i)] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / out));
}

void TrimTail(Samples& samples, double floorDb, double keep)
{
    // The floor is relative to the clip's own peak: a peak of 0.5 and floorDb of -40 give 0.005.
    const double floor = DbToGain(floorDb) * Peak(samples);
    int64_t last = static_cast<int64_t>(samples.size()) - 1;
    while (last > 0 && std::fabs(samples[static_cast<size_t>(last)]) < floor) --last;
    const int64_t end = std::min<int64_t>(static_cast<int64_t>(samples.size()), last + 1 + Frames(keep));
    samples.resize(static_cast<size_t>(end));
}

}  // namespace soundgen
