// The background loop: 16 bars at 110 bpm (about 34.9 s), C major pentatonic
// melody on a soft mallet over a pad, a round bass and a soft kick.
//
// The whole piece is mixed into a circular buffer one loop long: a note that
// rings past the end carries on at the start, so the last sample runs into the
// first exactly as any two neighbouring samples do, and the loop has no seam.
// For the same reason nothing filters the finished mix (a filter would start
// cold at the top of the buffer).
#include <cmath>

#include "sounds.h"

namespace soundgen {
namespace {

constexpr double kBpm = 110;
constexpr double kBeat = 60.0 / kBpm;
constexpr int kBars = 16;
constexpr int kBeatsPerBar = 4;

struct Note {
    double beat;
    double midi;
    double beats;
};

// Two eight-bar phrases over | C | C | Am | Am | F | F | G | G |, one bar a line.
// clang-format off
const Note kMelody[] = {
    // phrase one
    {0, 76, 1.5}, {1.5, 74, 0.5}, {2, 72, 1}, {3, 67, 1},
    {4, 69, 1.5}, {5.5, 67, 0.5}, {6, 64, 2},
    {8, 72, 1}, {9, 76, 1}, {10, 74, 1.5}, {11.5, 72, 0.5},
    {12, 69, 3},
    {16, 69, 1}, {17, 72, 1}, {18, 74, 1}, {19, 76, 1},
    {20, 74, 1.5}, {21.5, 72, 0.5}, {22, 69, 2},
    {24, 67, 1}, {25, 69, 1}, {26, 74, 1.5}, {27.5, 72, 0.5},
    {28, 74, 3},
    // phrase two, a little higher, and leading back to the top
    {32, 79, 1.5}, {33.5, 76, 0.5}, {34, 74, 1}, {35, 72, 1},
    {36, 74, 1}, {37, 76, 1}, {38, 72, 2},
    {40, 69, 1}, {41, 72, 1}, {42, 76, 1.5}, {43.5, 74, 0.5},
    {44, 72, 1}, {45, 69, 2},
    {48, 72, 1.5}, {49.5, 74, 0.5}, {50, 76, 1}, {51, 79, 1},
    {52, 76, 1.5}, {53.5, 74, 0.5}, {54, 72, 2},
    {56, 74, 1}, {57, 72, 1}, {58, 69, 1}, {59, 67, 1},
    {60, 74, 1.5}, {61.5, 72, 0.5}, {62, 67, 2},
};
// clang-format on

struct Chord {
    double root;  // bass note
    double tones[3];
};

// One chord per two bars.
const Chord kChords[] = {
    {36, {60, 64, 67}},  // C
    {45, {57, 60, 64}},  // Am
    {41, {57, 60, 65}},  // F
    {43, {55, 59, 62}},  // G
};

double BeatTime(double beat) { return beat * kBeat; }

void AddPad(Mix& mix)
{
    Voice pad;
    pad.partials = {{1, 1, 0}, {2, 0.12, 0}, {3, 0.03, 0}};
    pad.attack = 0.6;
    pad.decay = 1.0;  // decayScale 0: the pad holds its level
    pad.length = BeatTime(8) - 0.2;
    pad.release = 0.9;
    for (int section = 0; section < kBars / 2; ++section) {
        const Chord& chord = kChords[section % 4];
        const double start = BeatTime(8.0 * section);
        for (double tone : chord.tones) {
            // Two voices a few cents apart give the pad its slow movement.
            AddVoice(mix, start, MidiHz(tone + 0.05), 0.07, pad);
            AddVoice(mix, start, MidiHz(tone - 0.05), 0.07, pad);
        }
    }
}

void AddBass(Mix& mix)
{
    Voice bass;
    bass.partials = {{1, 1, 1}, {2, 0.2, 1.5}};
    bass.attack = 0.01;
    bass.decay = 0.5;
    bass.length = BeatTime(1.6);
    bass.release = 0.12;
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = kChords[(bar / 2) % 4];
        for (int beat : {0, 2}) AddVoice(mix, BeatTime(bar * kBeatsPerBar + beat), MidiHz(chord.root), 0.22, bass);
    }
}

void AddKick(Mix& mix)
{
    const int64_t length = Frames(0.25);
    for (int bar = 0; bar < kBars; ++bar) {
        for (int beat : {0, 2}) {
            const int64_t start = Frames(BeatTime(bar * kBeatsPerBar + beat));
            double phase = 0;
            for (int64_t i = 0; i < length; ++i) {
                const double t = static_cast<double>(i) / kRate;
                phase += 2 * kPi * (45 + 70 * std::exp(-t / 0.03)) / kRate;
                const double env = std::min(1.0, t / 0.002) * std::exp(-t / 0.07);
                mix.Add(start + i, 0.3 * env * std::sin(phase));
            }
        }
    }
}

void AddShaker(Mix& mix)
{
    Noise noise(0x3A7Eu);
    const int64_t length = Frames(0.05);
    for (int eighth = 0; eighth < kBars * kBeatsPerBar * 2; ++eighth) {
        if (eighth % 2 == 0) continue;  // off-beats only
        Biquad high(Biquad::Kind::HighPass, 7000, 0.7);
        const int64_t start = Frames(BeatTime(eighth * 0.5));
        for (int64_t i = 0; i < length; ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double env = std::min(1.0, t / 0.004) * std::exp(-t / 0.012);
            mix.Add(start + i, 0.035 * env * high.Process(noise.Next()));
        }
    }
}

void AddMelody(Mix& mix)
{
    Voice mallet;
    mallet.partials = {{1, 1, 1}, {2, 0.2, 1.6}, {3, 0.06, 2.2}, {4, 0.04, 3}};
    mallet.attack = 0.006;
    mallet.decay = 0.6;
    mallet.release = 0.18;
    mallet.vibratoHz = 5;
    mallet.vibratoDepth = 0.06;
    for (const Note& note : kMelody) {
        mallet.length = BeatTime(note.beats) * 0.9;
        AddVoice(mix, BeatTime(note.beat), MidiHz(note.midi), 0.26, mallet);
    }
}

}  // namespace

Samples MakeMusic()
{
    Mix mix(Frames(BeatTime(kBars * kBeatsPerBar)), true);
    AddPad(mix);
    AddBass(mix);
    AddKick(mix);
    AddShaker(mix);
    AddMelody(mix);
    Samples s = mix.Take();
    Normalise(s, -4);
    return s;
}

}  // namespace soundgen
