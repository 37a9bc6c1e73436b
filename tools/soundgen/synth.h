#pragma once
// Small synthesis kit for the game's sounds: a mix buffer (optionally circular,
// so a loop's tail wraps into its head), partial-based voices with envelopes,
// seeded noise, biquad filters, and level helpers. Everything is deterministic:
// the same build makes the same files.
#include <cstdint>
#include <vector>

namespace soundgen {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<float>;

int64_t Frames(double seconds);
double MidiHz(double note);
double DbToGain(double db);

// A mono mix. A circular buffer wraps writes past its end to its start.
class Mix {
public:
    Mix(double seconds, bool circular = false);
    explicit Mix(int64_t frames, bool circular = false);
    void Add(int64_t frame, double value);
    int64_t size() const { return static_cast<int64_t>(data_.size()); }
    Samples& data() { return data_; }
    Samples Take() { return std::move(data_); }

private:
    Samples data_;
    bool circular_;
};

// Uniform noise in -1..1 from a fixed seed.
class Noise {
public:
    explicit Noise(uint32_t seed = 0x2545F491u)
        : state_(seed ? seed : 1u)
    {
    }
    double Next();
    // Uniform in [lo, hi).
    double Range(double lo, double hi) { return lo + (hi - lo) * (Next() * 0.5 + 0.5); }

private:
    uint32_t state_;
};

// Second-order filter (the usual cookbook forms); cutoff may be moved while running.
class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass };
    Biquad(Kind kind, double hz, double q);
    void Set(double hz, double q);
    double Process(double x);

private:
    Kind kind_;
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// One sine partial of a voice: frequency ratio, level, and how much faster
// than the voice's decay it dies away (1 = the same).
struct Partial {
    double ratio = 1;
    double level = 1;
    double decayScale = 1;
};

// A pitched note: attack, exponential decay, held for `length` and released.
struct Voice {
    std::vector<Partial> partials;  // none: a plain sine
    double attack = 0.005;  // s, a raised-cosine rise
    double decay = 0.2;  // s, time constant of the exponential fall
    double length = 0.3;  // s before the release starts
    double release = 0.03;  // s, a raised-cosine fall to silence
    double glideTo = 0;  // end frequency ratio of an exponential glide (0: none)
    double vibratoHz = 0;
    double vibratoDepth = 0;  // in semitones
};

// Adds one note at `start` seconds.
void AddVoice(Mix& mix, double start, double hz, double level, const Voice& voice);

// Peak of the absolute samples.
double Peak(const Samples& samples);
// Scales so the peak sits at `peakDb` dBFS (below zero).
void Normalise(Samples& samples, double peakDb);
// Raised-cosine fades at both ends, so a sound starts and ends at silence.
void FadeEdges(Samples& samples, double fadeIn, double fadeOut);
// Cuts the tail below `floorDb` dBFS, leaving `keep` seconds after the last loud sample.
void TrimTail(Samples& samples, double floorDb, double keep);

}  // namespace soundgen
