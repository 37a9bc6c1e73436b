#pragma once
// The path of a shake: a chain of points around the rest position, drawn from
// a seed so that the whole path follows from a few numbers and nothing needs
// storing per point.
#include <cstdint>

#include "engine/core/types.h"
#include "engine/tween/ease.h"

namespace engine {

struct ShakePath {
    uint64_t seed = 0;
    float strength = 0;
    float randomness = 90;  // degrees of random turn between two moves
    int vibrato = 10;  // moves per second
    bool fadeOut = true;

    // Number of moves of a shake lasting duration (at least 2; the last returns to rest).
    int Moves(float duration) const;
    // Offset from the rest position at linear progress 0..1; ease shapes each move.
    Vector3 Offset(float duration, float progress, Ease ease) const;
};

}  // namespace engine
