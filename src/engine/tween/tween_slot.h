#pragma once
// One slot of the tween manager's pool: a value tween, a sequence, or a
// callback placed in a sequence. Internal to the tween module.
#include <cstdint>

#include "engine/core/handle.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_shake.h"
#include "engine/tween/tween_types.h"
#include "engine/tween/tween_value.h"

namespace engine {

enum class TweenSlotKind : uint8_t { Free, Tween, Sequence, Callback };

struct TweenSlot {
    static constexpr uint32_t kNone = 0xFFFFFFFFu;

    // Identity: serial is 0 while the slot is free and never repeats.
    uint64_t serial = 0;
    uint64_t id = 0;
    Handle<Object> target;
    TweenSlotKind kind = TweenSlotKind::Free;

    // Settings.
    UpdateType updateType = UpdateType::Normal;
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    TweenValueKind valueKind = TweenValueKind::Float;
    TweenMotion motion = TweenMotion::Absolute;
    bool hasTarget = false;
    bool unscaled = false;
    bool autoKill = true;
    bool snapping = false;
    bool relative = false;

    // State.
    bool started = false;
    bool complete = false;
    bool killed = false;
    bool lost = false;  // a nested tween whose target is gone: skipped from then on
    bool fired = false;  // a sequence callback that ran in this cycle
    bool listed = false;  // in the update list (top-level tweens and sequences)
    uint8_t calling = 0;  // callbacks of this slot running now
    uint32_t stamp = 0;  // bumped by Complete and Kill, so a step can see it was overtaken

    // Links: the update list (top level) or the free list, the sequence tree,
    // and the queue of killed slots waiting to be freed.
    uint32_t prev = kNone;
    uint32_t next = kNone;
    uint32_t parent = kNone;
    uint32_t firstChild = kNone;
    uint32_t nextSibling = kNone;
    uint32_t nextPending = kNone;

    // Time. position counts from the start, over all cycles, without the delay.
    float delay = 0;
    float delayElapsed = 0;
    float duration = 0;
    float position = 0;
    int loops = 1;
    int cycle = 0;
    float startInParent = 0;  // children: where they sit on their sequence's timeline
    float lastAddedAt = 0;  // sequences: start of the item added last (for Join)

    // Values, packed (see tween_value.h). For rotations change holds the
    // rotation's axis (xyz) and angle (w) from start to end.
    Vector4 start{0};
    Vector4 end{0};
    Vector4 change{0};
    Vector4 applied{0};  // additive motions: the part of the change written since cycle baseCycle
    int baseCycle = 0;
    ShakePath shake;
    TweenManager::ValueGetter get;
    TweenManager::ValueSetter set;

    TweenCallback onComplete;  // sequence callback items keep their callback here
    TweenCallback onUpdate;
};

}  // namespace engine
