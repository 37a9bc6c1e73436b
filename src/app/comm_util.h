#pragma once
// Counting labels and bounded random integers.
namespace engine {
class Text;
}

class CommUtil {
public:
    CommUtil() = delete;
    // Counts lbl from start to last over duration, showing whole numbers only
    // (the largest integer not above the running value) and ending on last.
    // A count already running on lbl is completed first.
    static void PlayAnimScore(engine::Text* lbl, int start, int last, float duration);
    // Note the order, maximum first: min <= n < max when min < max, else min.
    static int Random(int max, int min);
};
