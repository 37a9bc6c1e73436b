// The short effects. Levels are peaks in dBFS after normalising: interface
// sounds sit lower than the game's rewards so that a hundred button taps stay
// pleasant.
#include <cmath>

#include "sounds.h"

namespace soundgen {
namespace {

Samples Finish(Mix& mix, double peakDb, double fadeOut = 0.006)
{
    Samples s = mix.Take();
    FadeEdges(s, 0.0005, fadeOut);
    Normalise(s, peakDb);
    return s;
}

double Time(int64_t frame) { return static_cast<double>(frame) / kRate; }

// Bright bell: near-harmonic partials that die faster the higher they are.
Voice Bell(double decay, double length, double release)
{
    Voice v;
    v.partials = {{1, 1, 1}, {2, 0.4, 1.6}, {3, 0.18, 2.2}, {4.2, 0.08, 3}};
    v.attack = 0.002;
    v.decay = decay;
    v.length = length;
    v.release = release;
    return v;
}

}  // namespace

// 30 ms soft blip around 1.2 kHz that falls a little: a tap, not a beep.
Samples MakeGameMenu()
{
    Mix mix(0.03);
    Voice v;
    v.partials = {{1, 1, 1}, {2, 0.12, 2}};
    v.attack = 0.002;
    v.decay = 0.009;
    v.length = 0.024;
    v.release = 0.006;
    v.glideTo = 0.9;
    AddVoice(mix, 0, 1250, 1, v);
    return Finish(mix, -8, 0.004);
}

// 80 ms crack: a band of noise for the shattering, a high tick for the edge
// and a falling low thump for the weight. Nothing above 5 kHz carries much,
// so it stays crisp, not shrill, when the ball plays it an octave up.
Samples MakePlatDestruct()
{
    Mix mix(0.08);
    Noise noise(0x51A5u);
    Biquad crackBand(Biquad::Kind::BandPass, 2400, 0.8);
    Biquad debrisBand(Biquad::Kind::BandPass, 1500, 1.5);
    Biquad tickHigh(Biquad::Kind::HighPass, 4500, 0.7);
    double thumpPhase = 0;
    for (int64_t i = 0; i < mix.size(); ++i) {
        const double t = Time(i);
        const double n = noise.Next();
        const double crackEnv = t < 0.0008 ? t / 0.0008 : std::exp(-(t - 0.0008) / 0.012);
        // A second, smaller burst of splinters a moment later.
        const double debrisEnv = t < 0.016 ? 0 : std::exp(-(t - 0.016) / 0.014) * std::min(1.0, (t - 0.016) / 0.002);
        const double crack = crackBand.Process(n) * crackEnv;
        const double debris = debrisBand.Process(n) * debrisEnv;
        const double tick = tickHigh.Process(n) * std::exp(-t / 0.0025);
        const double thumpHz = 55 + 110 * std::exp(-t / 0.025);
        thumpPhase += 2 * kPi * thumpHz / kRate;
        const double thump = std::sin(thumpPhase) * std::exp(-t / 0.03) * std::min(1.0, t / 0.001);
        mix.Add(i, 3.0 * crack + 1.2 * debris + 0.4 * tick + 0.45 * thump);
    }
    return Finish(mix, -3, 0.01);
}

// 60 ms soft "boop" sliding from 220 to 160 Hz.
Samples MakePlayerTouch()
{
    Mix mix(0.06);
    Voice v;
    v.partials = {{1, 1, 1}, {2, 0.18, 1.5}, {3, 0.05, 2}};
    v.attack = 0.004;
    v.decay = 0.035;
    v.length = 0.044;
    v.release = 0.016;
    v.glideTo = 160.0 / 220.0;
    AddVoice(mix, 0, 220, 1, v);
    return Finish(mix, -5, 0.005);
}

// 120 ms hard "tock": a wood-block strike over a short low body.
Samples MakePlatBounce()
{
    Mix mix(0.12);
    Voice wood;
    wood.partials = {{1, 1, 1}, {2.32, 0.45, 1.8}, {3.94, 0.2, 2.6}};
    wood.attack = 0.0008;
    wood.decay = 0.022;
    wood.length = 0.1;
    wood.release = 0.02;
    AddVoice(mix, 0, 760, 1, wood);
    Voice body;
    body.partials = {{1, 1, 1}};
    body.attack = 0.001;
    body.decay = 0.035;
    body.length = 0.1;
    body.release = 0.02;
    body.glideTo = 0.85;
    AddVoice(mix, 0, 180, 0.7, body);
    Noise noise(0x70C4u);
    Biquad click(Biquad::Kind::BandPass, 3200, 1.0);
    for (int64_t i = 0; i < Frames(0.01); ++i)
        mix.Add(i, 0.8 * click.Process(noise.Next()) * std::exp(-Time(i) / 0.002));
    return Finish(mix, -3, 0.01);
}

// 400 ms rising sweep with shimmer: a soft saw-like tone climbing 180 -> 900 Hz
// through an opening filter, a trembling octave above it, and a breath of noise.
Samples MakeFireUp()
{
    const double length = 0.4;
    Mix mix(length);
    Noise noise(0xF1E3u);
    Biquad tone(Biquad::Kind::LowPass, 800, 0.9);
    Biquad breath(Biquad::Kind::BandPass, 1500, 1.2);
    double phase = 0;
    double shimmerPhase = 0;
    for (int64_t i = 0; i < mix.size(); ++i) {
        const double t = Time(i);
        const double x = t / length;
        const double hz = 180 * std::pow(5.0, x);
        phase += 2 * kPi * hz / kRate;
        shimmerPhase += 2 * kPi * hz * 2.5 / kRate;
        double saw = 0;
        for (int k = 1; k <= 5; ++k) saw += std::sin(k * phase) / k;
        tone.Set(800 + 4200 * x, 0.9);
        breath.Set(hz * 3, 1.2);
        const double env = std::min(1.0, t / 0.04) * (x < 0.7 ? 1.0 : 0.5 + 0.5 * std::cos(kPi * (x - 0.7) / 0.3));
        const double tremolo = 0.5 + 0.5 * std::sin(2 * kPi * 24 * t);
        const double v = 0.6 * tone.Process(saw) + 0.22 * tremolo * std::sin(shimmerPhase) * x
            + 0.25 * breath.Process(noise.Next()) * x;
        mix.Add(i, env * v);
    }
    return Finish(mix, -4);
}

// Three falling notes, 700 ms: a gentle "aww", the last one sagging a little.
Samples MakeGameOver()
{
    Mix mix(0.7);
    Voice note;
    note.partials = {{1, 1, 1}, {2, 0.25, 1.5}, {3, 0.28, 2}, {5, 0.08, 3}};
    note.attack = 0.008;
    note.decay = 0.35;
    note.length = 0.15;
    note.release = 0.04;
    AddVoice(mix, 0.0, MidiHz(67), 1, note);
    AddVoice(mix, 0.18, MidiHz(63), 1, note);
    Voice last = note;
    last.length = 0.25;
    last.release = 0.09;
    last.glideTo = 0.97;
    last.vibratoHz = 5.5;
    last.vibratoDepth = 0.25;
    AddVoice(mix, 0.36, MidiHz(60), 1.1, last);
    return Finish(mix, -5);
}

// Rising arpeggio, 600 ms, bright: C E G C, the top note ringing.
Samples MakeGameWin()
{
    Mix mix(0.6);
    const double notes[] = {72, 76, 79};
    for (int k = 0; k < 3; ++k) AddVoice(mix, 0.08 * k, MidiHz(notes[k]), 0.8, Bell(0.18, 0.1, 0.05));
    AddVoice(mix, 0.24, MidiHz(84), 1.0, Bell(0.25, 0.28, 0.08));
    AddVoice(mix, 0.245, MidiHz(91), 0.25, Bell(0.12, 0.26, 0.08));  // sparkle a fifth above
    return Finish(mix, -3);
}

// 150 ms coin "ding": two quick bell notes a fourth apart.
Samples MakeCoinAdd()
{
    Mix mix(0.15);
    AddVoice(mix, 0, MidiHz(83), 0.7, Bell(0.05, 0.04, 0.01));
    AddVoice(mix, 0.045, MidiHz(88), 1.0, Bell(0.06, 0.07, 0.035));
    return Finish(mix, -5);
}

// 400 ms bell chord, strummed: C E G high up, with bell-like inharmonic partials.
Samples MakeKeyAdd()
{
    Mix mix(0.4);
    Voice bell;
    bell.partials = {{1, 1, 1}, {2.0, 0.45, 1.4}, {2.76, 0.28, 2}, {5.4, 0.1, 3.5}};
    bell.attack = 0.002;
    bell.decay = 0.14;
    bell.length = 0.32;
    bell.release = 0.06;
    const double chord[] = {84, 88, 91};
    for (int k = 0; k < 3; ++k) AddVoice(mix, 0.015 * k, MidiHz(chord[k]), 1.0 - 0.15 * k, bell);
    return Finish(mix, -3);
}

// 450 ms rattle: a key ring shaken, little clicks with a metal glint on each.
Samples MakeShake()
{
    const double length = 0.45;
    Mix mix(length);
    Noise noise(0x5AC3u);
    double t = 0.004;
    while (t < length - 0.03) {
        const double swell = std::pow(std::sin(kPi * t / length), 0.7);
        Biquad band(Biquad::Kind::BandPass, noise.Range(2200, 3600), 2.0);
        const int64_t start = Frames(t);
        for (int64_t i = 0; i < Frames(0.02); ++i) {
            const double local = Time(i);
            mix.Add(start + i, swell * band.Process(noise.Next()) * std::exp(-local / 0.004));
        }
        Voice glint;
        glint.partials = {{1, 1, 1}, {1.47, 0.6, 1.5}};
        glint.attack = 0.0005;
        glint.decay = 0.012;
        glint.length = 0.02;
        glint.release = 0.01;
        AddVoice(mix, t, noise.Range(3000, 4200), 0.12 * swell, glint);
        t += noise.Range(0.018, 0.028);
    }
    return Finish(mix, -4, 0.02);
}

// 150 ms whoosh: noise through a band that sweeps upwards.
Samples MakeActorChg()
{
    const double length = 0.15;
    Mix mix(length);
    Noise noise(0xC4C6u);
    Biquad band(Biquad::Kind::BandPass, 500, 1.2);
    Biquad soften(Biquad::Kind::LowPass, 6000, 0.7);
    for (int64_t i = 0; i < mix.size(); ++i) {
        const double x = Time(i) / length;
        band.Set(500 * std::pow(7.0, x), 1.2);
        const double env = std::pow(std::sin(kPi * x), 1.5);
        mix.Add(i, env * soften.Process(band.Process(noise.Next())));
    }
    return Finish(mix, -6, 0.01);
}

// 500 ms sparkle: a fast pentatonic run up, with a fine glitter of noise.
Samples MakeActorUnlock()
{
    const double length = 0.5;
    Mix mix(length);
    const double run[] = {84, 86, 88, 91, 93};
    for (int k = 0; k < 5; ++k) AddVoice(mix, 0.05 * k, MidiHz(run[k]), 0.75, Bell(0.1, 0.09, 0.05));
    AddVoice(mix, 0.25, MidiHz(96), 1.0, Bell(0.16, 0.19, 0.06));
    Noise noise(0x5BA2u);
    Biquad glitter(Biquad::Kind::HighPass, 7000, 0.7);
    for (int64_t i = 0; i < mix.size(); ++i) {
        const double x = Time(i) / length;
        mix.Add(i, 0.08 * std::sin(kPi * x) * glitter.Process(noise.Next()));
    }
    return Finish(mix, -3, 0.02);
}

}  // namespace soundgen
