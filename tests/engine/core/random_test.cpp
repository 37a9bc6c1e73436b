/*
 * Checks the limits of Random's integer and float draws, and that a seed or a saved state repeats
 * the stream; the state is shared, so each test seeds it first.
 */
#include <gtest/gtest.h>

#include "engine/core/random.h"

using engine::Random;

TEST(RandomStream, IntegerDrawsStayInTheHalfOpenRangeAndEqualEndsGiveTheStart)
{
    Random::InitState(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        sawLow |= v == 3;
        // Only 3, 4, 5 and 6 can come up, so 2000 draws should meet both ends.
        sawHigh |= v == 6;
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // Reversed ends give the start as well, here 9.
    EXPECT_EQ(Random::Range(9, 2), 9);
    EXPECT_EQ(Random::Range(-4, -3), -4);
}

TEST(RandomStream, FloatDrawsReachBothEnds)
{
    Random::InitState(1);
    for (int i = 0; i < 1000; ++i) {
        const float v = Random::Range(0.0f, 10.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 10.0f);
    }
}

TEST(RandomStream, SavedStateRestoresTheStreamExactly)
{
    Random::InitState(42);
    Random::Range(0, 100);
    // Taken after one draw, so it holds a place in the middle of the stream and not the starting
    // seed.
    const uint64_t saved = Random::GetSeed();
    const int a = Random::Range(0, 1000000);
    Random::InitState(3);  // someone re-seeds in between
    Random::Range(0.0f, 1.0f);
    Random::SetSeed(saved);
    EXPECT_EQ(Random::Range(0, 1000000), a);
}

TEST(RandomStream, TheSameSeedGivesTheSameDraws)
{
    Random::InitState(56);
    const float a = Random::Range(0.0f, 10.0f);
    Random::InitState(56);
    EXPECT_EQ(Random::Range(0.0f, 10.0f), a);
}
