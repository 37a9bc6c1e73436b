/*
 * Animates a number on a label through the tween manager and draws bounded random integers.
 */
#include "app/comm_util.h"

#include <cmath>
#include <string>

#include "app/actions.h"
#include "app/extend_kelvo.h"
#include "engine/core/random.h"
#include "engine/ui/text.h"

void CommUtil::PlayAnimScore(engine::Text* lbl, int start, int last, float duration)
{
    if (!lbl) return;
    ExtendKelvo::ClearActions(lbl, true);
    // The running number lives in the callback's own state, not on the label.
    auto value = std::make_shared<float>(static_cast<float>(start));
    // Floor rounds down below zero too, where a plain cast would not: -2.5 shows as -3.
    engine::TweenHandle count
        = engine::TweenManager::Instance()
              .To(
                  lbl, [value] { return *value; }, [value](float v) { *value = v; }, static_cast<float>(last), duration)
              .OnUpdate([lbl, value] { lbl->SetText(std::to_string(static_cast<long long>(std::floor(*value)))); });
    // The wrapping sequence carries the label's id, which lets the next call's ClearActions find
    // this count.
    Actions::sequence(lbl, count);
}

// Random(10, 3) gives 3 to 9, while Random(3, 3) gives 3 without drawing a number.
int CommUtil::Random(int max, int min) { return min < max ? engine::Random::Range(min, max) : min; }
