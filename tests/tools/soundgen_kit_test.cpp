// The synthesis kit's promises that the sounds rest on.
#include <cmath>
#include <gtest/gtest.h>

#include "synth.h"

namespace {

using namespace soundgen;

TEST(SoundgenKit, CircularMixCarriesATailIntoTheStart)
{
    // The int64_t argument gives the length in frames, where a double gives seconds. With 100
    // frames, 103 wraps to 3 and -1 wraps to 99.
    Mix mix(int64_t{100}, true);
    mix.Add(103, 0.5);
    mix.Add(-1, 0.25);
    EXPECT_FLOAT_EQ(mix.data()[3], 0.5f);
    EXPECT_FLOAT_EQ(mix.data()[99], 0.25f);
}

TEST(SoundgenKit, PlainMixDropsWhatFallsOutside)
{
    Mix mix(int64_t{10});
    // Frame 10 is the first one past the end.
    mix.Add(10, 1.0);
    mix.Add(-1, 1.0);
    EXPECT_DOUBLE_EQ(Peak(mix.data()), 0.0);
}

TEST(SoundgenKit, NormalisePutsThePeakWhereAsked)
{
    Samples s = {0.1f, -0.4f, 0.2f};
    Normalise(s, -3.0);
    EXPECT_NEAR(Peak(s), DbToGain(-3.0), 1e-6);
    // One gain for all samples keeps their ratio, sign included, at -0.25.
    EXPECT_NEAR(s[0] / s[1], 0.1 / -0.4, 1e-6);
}

TEST(SoundgenKit, VoicesRiseFromAndFallBackToSilence)
{
    Mix mix(0.2);
    Voice v;
    v.length = 0.1;
    v.release = 0.05;
    // The note starts at 0.01 s, holds for 0.1 s and releases over 0.05 s, so it ends at 0.16 s,
    // just after the last check.
    AddVoice(mix, 0.01, 440, 1, v);
    const Samples& s = mix.data();
    EXPECT_FLOAT_EQ(s[static_cast<size_t>(Frames(0.005))], 0.0f);  // before the note
    EXPECT_GT(Peak(s), 0.5);
    EXPECT_LT(std::fabs(s[static_cast<size_t>(Frames(0.159))]), 0.01f);  // end of the release
}

TEST(SoundgenKit, NoiseIsTheSameEveryBuild)
{
    Noise a(42), b(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Next(), b.Next());
}

}  // namespace
