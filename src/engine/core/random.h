#pragma once
// The one shared uniform random stream of the game.
// Its whole state is a single 64-bit value, so the state read by GetSeed and
// written back by SetSeed restores the stream exactly (the level generator
// relies on this to make its scale profile a function of the level alone).
#include <cstdint>

namespace engine {

class Random {
public:
    // Seeds the stream from an integer (the command line's --seed, a level index).
    static void InitState(int64_t seed);
    // The stream's current state, and writing a state read earlier back.
    static uint64_t GetSeed();
    static void SetSeed(uint64_t state);

    // Uniform integer in [a, b); a when b <= a.
    static int Range(int a, int b);
    // Uniform float in [a, b], both ends reachable.
    static float Range(float a, float b);
    // Uniform float in [0, 1].
    static float Value();

private:
    static uint64_t Next();
    static uint64_t state_;
};

}  // namespace engine
