#include "engine/core/random.h"

namespace engine {

uint64_t Random::state_ = 0x9E3779B97F4A7C15ull;

void Random::InitState(int64_t seed) { state_ = static_cast<uint64_t>(seed); }

uint64_t Random::GetSeed() { return state_; }

void Random::SetSeed(uint64_t state) { state_ = state; }

// splitmix64: one 64-bit word of state, good output even for small seeds
// such as level indices 0, 1, 2...
uint64_t Random::Next()
{
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Random::Range(int a, int b)
{
    if (b <= a) return a;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    // Multiply-shift maps 32 random bits onto the span without a division.
    const uint64_t r = ((Next() >> 32) * span) >> 32;
    return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(r));
}

float Random::Value()
{
    // 24 bits over (2^24 - 1) reaches both 0 and 1 exactly.
    constexpr float kMax = static_cast<float>((1u << 24) - 1);
    return static_cast<float>(Next() >> 40) / kMax;
}

float Random::Range(float a, float b) { return a + (b - a) * Value(); }

}  // namespace engine
