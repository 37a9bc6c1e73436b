#pragma once
// A checked reference to a tween or a sequence of the tween manager. It holds
// a slot index and the serial number the slot had when the tween was made;
// once the tween is killed (and its slot perhaps reused) the handle reads as
// inactive and every call on it does nothing. Copying is free.
//
// The setters return the handle so that a tween can be set up in one
// expression; give the settings before the tween's first update.
#include <cstdint>

#include "engine/core/handle.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_types.h"

namespace engine {

class TweenHandle {
public:
    TweenHandle() = default;

    // Alive: not killed yet. A completed tween with auto-kill off stays active.
    bool IsActive() const;
    bool IsComplete() const;
    // Started (its delay is over) and not complete.
    bool IsPlaying() const;
    bool IsSequence() const;
    explicit operator bool() const { return IsActive(); }

    // Stops the tween where it is; with complete, brings it to its end state first (see Complete).
    void Kill(bool complete = false) const;
    // Jumps to the end state: end values, OnUpdate and OnComplete (also of the
    // tweens inside a sequence). Callbacks placed in a sequence with
    // AppendCallback/InsertCallback run only when withCallbacks is true.
    void Complete(bool withCallbacks = false) const;

    TweenHandle OnComplete(TweenCallback callback) const;
    TweenHandle OnUpdate(TweenCallback callback) const;
    TweenHandle SetDelay(float seconds) const;
    // count: number of cycles (1 = play once), kInfiniteLoops for ever. Sequences only restart.
    TweenHandle SetLoops(int count, LoopType type = LoopType::Restart) const;
    TweenHandle SetEase(Ease ease) const;
    TweenHandle SetUpdate(UpdateType type, bool unscaledTime = false) const;
    // Unscaled time on the per-frame step.
    TweenHandle SetUpdate(bool unscaledTime) const { return SetUpdate(UpdateType::Normal, unscaledTime); }
    // On by default: the tween is killed when it completes. Off: it stays, complete, until killed.
    TweenHandle SetAutoKill(bool autoKill) const;
    // The tag by which Kill(id)/Complete(id) find it; usually the owner's InstanceId().
    TweenHandle SetId(uint64_t id) const;
    // Binds the tween to an object: when the object is gone the tween is killed.
    TweenHandle SetTarget(TweenTarget target) const;
    // Round written values to whole units (off by default).
    TweenHandle SetSnapping(bool snapping) const;
    // The end value is an offset from the start value read when the tween starts.
    TweenHandle SetRelative(bool relative = true) const;

    // Sequence building; only on a sequence that has not started. The added
    // tween must be new (not started, not in another sequence) and is owned
    // by the sequence from then on. Give its delay and loops, and finish
    // building a sequence, before adding it: its place on the timeline is
    // worked out when it is added.
    // Append: at the current end. Join: at the start of the item added last.
    // Insert: at a time from the sequence's start.
    TweenHandle Append(const TweenHandle& tween) const;
    TweenHandle Join(const TweenHandle& tween) const;
    TweenHandle Insert(float atTime, const TweenHandle& tween) const;
    TweenHandle AppendInterval(float seconds) const;
    TweenHandle AppendCallback(TweenCallback callback) const;
    TweenHandle InsertCallback(float atTime, TweenCallback callback) const;

    // One cycle (or every cycle with includeLoops; infinite loops count once), without the delay.
    float Duration(bool includeLoops = true) const;
    // Time played since the start, without the delay.
    float Elapsed() const;
    int CompletedLoops() const;
    uint64_t Id() const;

    // Forget the tween (the tween itself plays on).
    void Reset() { *this = TweenHandle(); }
    bool operator==(const TweenHandle& other) const = default;

private:
    friend class TweenManager;
    TweenHandle(uint32_t index, uint64_t serial)
        : index_(index)
        , serial_(serial)
    {
    }
    uint32_t index_ = 0;
    uint64_t serial_ = 0;  // 0: never referred to a tween
};

}  // namespace engine
