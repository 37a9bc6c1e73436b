#include "engine/tween/tween_shake.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// splitmix64, private to the path: the path is drawn anew from its seed on
// every step, without disturbing the game's shared random stream.
uint64_t NextBits(uint64_t& state)
{
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float NextFloat(uint64_t& state, float a, float b)
{
    const float unit = static_cast<float>(NextBits(state) >> 40) / static_cast<float>((1u << 24) - 1);
    return a + (b - a) * unit;
}

}  // namespace

int ShakePath::Moves(float duration) const
{
    const float moves = static_cast<float>(vibrato) * duration;
    return moves < 2 ? 2 : (moves > 10000 ? 10000 : static_cast<int>(moves));
}

Vector3 ShakePath::Offset(float duration, float progress, Ease ease) const
{
    const int n = Moves(duration);
    progress = std::clamp(progress, 0.0f, 1.0f);

    // Move i lasts in proportion to i + 1 when fading out (the shake slows as
    // it calms), otherwise all moves last the same.
    const float total = fadeOut ? 0.5f * static_cast<float>(n) * static_cast<float>(n + 1) : static_cast<float>(n);
    int move = 0;
    float moveStart = 0;
    float moveLength = 0;
    for (; move < n; ++move) {
        moveLength = (fadeOut ? static_cast<float>(move + 1) : 1.0f) / total;
        if (progress < moveStart + moveLength || move == n - 1) break;
        moveStart += moveLength;
    }
    const float within = moveLength > 0 ? std::clamp((progress - moveStart) / moveLength, 0.0f, 1.0f) : 1.0f;

    // Replay the chain of points up to this move: the first direction is
    // random, each next one turns back by 180 degrees +- randomness.
    uint64_t state = seed;
    float angle = NextFloat(state, 0.0f, 360.0f);
    Vector3 from(0), to(0);
    for (int i = 0; i <= move; ++i) {
        from = to;
        if (i == n - 1) {
            to = Vector3(0);  // the last move comes back to rest
            break;
        }
        if (i > 0) angle = angle - 180.0f + NextFloat(state, -randomness, randomness);
        const float magnitude = fadeOut ? strength * (1.0f - static_cast<float>(i) / static_cast<float>(n)) : strength;
        const float radians = glm::radians(angle);
        to = Vector3(std::cos(radians), std::sin(radians), 0.0f) * magnitude;
    }
    return from + (to - from) * EaseEvaluate(ease, within);
}

}  // namespace engine
