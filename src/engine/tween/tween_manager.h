#pragma once
// The tween manager: value animations ("tweens") and sequences of them, the
// animation layer the game's screens and effects are built on.
//
// Ownership. The manager owns every tween and sequence; code holds
// TweenHandles (checked ids). A sequence owns the tweens added to it: they
// advance, complete and die with it. Calls that control a nested tween
// (Kill, Complete) are ignored with a warning, and the tag operations only
// look at top-level tweens, so a nested tween goes with its sequence.
//
// Targets. A tween may be bound to an object (a checked handle, TweenTarget).
// The target is checked before every step that reads or writes a value; once
// it is gone the tween is killed without any callback and never touches it.
// Inside a sequence only that child is dropped; the rest plays on.
//
// Start values are read from the getter when a tween starts (its delay is
// over, or its sequence reaches it), not when it is made.
//
// Update order. Update(type, scaled, unscaled) advances the top-level tweens
// and sequences of that update type (Normal: the per-frame step; Fixed: the
// physics step) in the order they were made, each by the scaled delta or, if
// set to unscaled time, by the unscaled one. A tween made during an Update
// (in a callback) first moves in the next Update of its type. One step of a
// tween: its value is written, then OnUpdate runs, then, if it reached its
// end, OnComplete runs; then auto-kill (on by default) kills it. With
// auto-kill off a completed tween stays, IsComplete() true, until killed.
// Update is not re-entrant: an Update asked for from a callback is refused.
//
// Sequences. Children sit on a timeline (Append at the end, Join at the start
// of the item added last, Insert at a time, intervals and callbacks). A step
// visits the children in order of their start time (ties in the order they
// were added); a child whose end is passed gets exactly its end value and its
// OnComplete before the children after it start, and the time left over
// passes on to them. A sequence callback runs once per cycle, when the
// sequence's time reaches it. Sequences loop by restarting; a restart keeps
// the children's start values (a step that jumps over whole cycles does not
// replay them). A child's delay shifts it inside the sequence; a child with
// infinite loops counts one cycle there.
//
// Completing and killing. Complete() jumps to the end state: every value that
// has not ended gets its end value (an infinite loop ends its current cycle)
// and OnUpdate/OnComplete run, for the tweens inside a sequence too. The
// callbacks placed in a sequence with AppendCallback/InsertCallback do not
// run on Complete() (or Kill(true)); Complete(true) runs them as well.
// Kill(true) is Complete() and then Kill(); Kill() stops where it is, with no
// callback. Kill(id)/Complete(id) go through the tagged tweens in creation
// order and leave alone those made meanwhile by their callbacks. Killing or making tweens from inside callbacks is
// safe: killed slots are only marked, and are freed when the outermost manager call returns. A callback that throws is
// logged as an error and the tween goes on.
//
// Memory. Slots sit in fixed-size blocks whose addresses never change, with a
// free list; callbacks, getters and setters up to 48 bytes of captures are
// stored inline. After Reserve (or a warm-up) making, running and killing
// tweens within that capacity allocates nothing. Past it the pool grows by a
// block. Main thread only.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/types.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_types.h"
#include "engine/tween/tween_value.h"

namespace engine {

struct TweenSlot;

class TweenManager {
public:
    using ValueGetter = InplaceFunction<Vector4(), 48>;
    using ValueSetter = InplaceFunction<void(const Vector4&), 48>;

    // The process-wide manager the frame loop drives.
    static TweenManager& Instance();
    // Kills every tween without callbacks and frees the pools (tests start clean).
    static void ResetInstance() { Instance().Reset(); }

    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Room for this many tweens and sequences (a sequence counted with one callback item).
    void Reserve(int tweens, int sequences);

    // Advances the tweens of one update type; see the rules above.
    void Update(UpdateType type, float scaledDelta, float unscaledDelta);

    // Tween of a value from its current value (read when it starts) to end.
    template <class T, class Getter, class Setter>
    TweenHandle To(TweenTarget target, Getter&& getter, Setter&& setter, const T& end, float duration);

    // Adds change to a value over duration in steps (set(get() + step)), so that
    // several of these on one value combine, and with other writers too.
    template <class T, class Getter, class Setter>
    TweenHandle By(TweenTarget target, Getter&& getter, Setter&& setter, const T& change, float duration);

    // Turns a rotation by Euler angles (degrees) relative to where it is, in
    // steps multiplied onto it (set(get() * Euler(step))), so that it combines
    // with other rotations running at the same time. Never more than one turn:
    // an angle beyond +-360 is reduced to its remainder; 360 itself is a full turn.
    template <class Getter, class Setter>
    TweenHandle RotateBy(
        TweenTarget target, Getter&& getter, Setter&& setter, const Vector3& eulerDegrees, float duration);

    // Shakes a position (Vector2 or Vector3) around where it is when the shake
    // starts, and ends there: vibrato moves per second (at least 2), each to a
    // point up to strength away in the x-y plane, its direction turned from
    // the last one by 180 degrees +- randomness; with fadeOut the points come
    // closer and slower towards the end. The tween's ease shapes every move.
    template <class Getter, class Setter>
    TweenHandle Shake(TweenTarget target, Getter&& getter, Setter&& setter, float duration, float strength,
        int vibrato = 10, float randomness = 90, bool fadeOut = true);

    // An empty sequence, updated like a tween.
    TweenHandle Sequence(TweenTarget target = nullptr);

    // Every top-level tween (with complete: brought to its end first). Returns how many.
    int KillAll(bool complete = false);
    // The top-level tweens tagged id.
    int Kill(uint64_t id, bool complete = false);
    int Complete(uint64_t id, bool withCallbacks = false);

    // Live value tweens (top-level and nested) and sequences; completed ones kept alive count.
    int ActiveTweens() const { return activeTweens_; }
    int ActiveSequences() const { return activeSequences_; }
    // Slots allocated (free and used); grows only past the reservation.
    int SlotCapacity() const { return static_cast<int>(blocks_.size()) * kBlockSize; }

    void Reset();

private:
    friend class TweenHandle;
    static constexpr int kBlockSize = 64;
    static constexpr uint32_t kNone = 0xFFFFFFFFu;
    class BusyScope;
    struct StepContext;
    struct ShakeSettings {
        float strength;
        float randomness;
        int vibrato;
        bool fadeOut;
    };

    TweenHandle CreateTween(TweenTarget target, TweenValueKind kind, TweenMotion motion, const Vector4& end,
        float duration, ValueGetter getter, ValueSetter setter);
    TweenHandle CreateShake(TweenTarget target, TweenValueKind kind, float duration, const ShakeSettings& shake,
        ValueGetter getter, ValueSetter setter);
    static Vector3 LimitToOneTurn(const Vector3& degrees);

    // Slots.
    TweenSlot& At(uint32_t index) const;
    TweenSlot* Find(const TweenHandle& handle) const;
    uint32_t Allocate();
    void Grow();
    void LinkLast(uint32_t index);
    void Unlink(uint32_t index);
    void Release(uint32_t index);
    void KillSlot(uint32_t index);
    void Sweep();
    void Enter() { ++busy_; }
    void Leave();

    // Playing.
    void Advance(uint32_t index, float delta);
    void Goto(uint32_t index, float position, const StepContext& context);
    void GotoTween(uint32_t index, float position, const StepContext& context);
    void GotoSequence(uint32_t index, float position, const StepContext& context);
    bool GotoChildren(uint32_t sequence, float time, const StepContext& context);
    void RestartChildren(uint32_t sequence);
    void StartValues(TweenSlot& slot);
    void WriteValue(TweenSlot& slot, int loops, int cycle, float fraction, bool atEnd);
    static Vector4 AdditiveStep(TweenSlot& slot, float amount);
    bool CompleteSlot(uint32_t index, bool withCallbacks);
    bool Aborted(const StepContext& context) const;
    void Invoke(TweenSlot& slot, TweenCallback& callback);
    template <class F>
    void Guarded(const char* what, F&& work);

    // What the handles do.
    int FilteredKill(bool all, uint64_t id, bool complete);
    uint32_t TopLevelIndex(const TweenHandle& handle, const char* operation) const;
    void KillHandle(const TweenHandle& handle, bool complete);
    void CompleteHandle(const TweenHandle& handle, bool withCallbacks);
    void SetCallback(const TweenHandle& handle, TweenCallback callback, bool onComplete);
    uint32_t SequenceToBuild(const TweenHandle& sequence, const char* operation) const;
    void AddChild(uint32_t sequence, uint32_t child, float at);
    void AddTween(const TweenHandle& sequence, const TweenHandle& tween, int where, float at, const char* operation);
    void AddCallback(const TweenHandle& sequence, TweenCallback callback, bool atEnd, float at, const char* operation);
    void AddInterval(const TweenHandle& sequence, float seconds);

    std::vector<std::unique_ptr<TweenSlot[]>> blocks_;
    uint32_t freeHead_ = kNone;
    uint32_t head_ = kNone;  // top-level tweens and sequences in creation order
    uint32_t tail_ = kNone;
    uint32_t pendingHead_ = kNone;  // killed top-level slots waiting to be freed
    uint64_t nextSerial_ = 1;
    int busy_ = 0;
    bool updating_ = false;
    int activeTweens_ = 0;
    int activeSequences_ = 0;
};

template <class T, class Getter, class Setter>
TweenHandle TweenManager::To(TweenTarget target, Getter&& getter, Setter&& setter, const T& end, float duration)
{
    using Traits = TweenValueTraits<T>;
    return CreateTween(std::move(target), Traits::kKind, TweenMotion::Absolute, Traits::Pack(end), duration,
        ValueGetter([get = std::forward<Getter>(getter)]() mutable { return Traits::Pack(static_cast<T>(get())); }),
        ValueSetter([set = std::forward<Setter>(setter)](const Vector4& v) mutable { set(Traits::Unpack(v)); }));
}

template <class T, class Getter, class Setter>
TweenHandle TweenManager::By(TweenTarget target, Getter&& getter, Setter&& setter, const T& change, float duration)
{
    using Traits = TweenValueTraits<T>;
    static_assert(!std::is_same_v<T, Quaternion>, "use RotateBy for rotations");
    return CreateTween(std::move(target), Traits::kKind, TweenMotion::Additive, Traits::Pack(change), duration,
        ValueGetter([get = std::forward<Getter>(getter)]() mutable { return Traits::Pack(static_cast<T>(get())); }),
        ValueSetter([set = std::forward<Setter>(setter)](const Vector4& v) mutable { set(Traits::Unpack(v)); }));
}

template <class Getter, class Setter>
TweenHandle TweenManager::RotateBy(
    TweenTarget target, Getter&& getter, Setter&& setter, const Vector3& eulerDegrees, float duration)
{
    using Traits = TweenValueTraits<Quaternion>;
    const Vector3 by = LimitToOneTurn(eulerDegrees);
    return CreateTween(std::move(target), TweenValueKind::Rotation, TweenMotion::RotateAdditive, Vector4(by, 0),
        duration, ValueGetter([get = std::forward<Getter>(getter)]() mutable {
            return Traits::Pack(static_cast<Quaternion>(get()));
        }),
        ValueSetter([set = std::forward<Setter>(setter)](const Vector4& v) mutable { set(Traits::Unpack(v)); }));
}

template <class Getter, class Setter>
TweenHandle TweenManager::Shake(TweenTarget target, Getter&& getter, Setter&& setter, float duration, float strength,
    int vibrato, float randomness, bool fadeOut)
{
    using T = std::decay_t<std::invoke_result_t<std::decay_t<Getter>&>>;
    static_assert(std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3>, "shakes move a Vector2 or a Vector3");
    using Traits = TweenValueTraits<T>;
    return CreateShake(std::move(target), Traits::kKind, duration,
        ShakeSettings{strength, randomness, vibrato, fadeOut},
        ValueGetter([get = std::forward<Getter>(getter)]() mutable { return Traits::Pack(get()); }),
        ValueSetter([set = std::forward<Setter>(setter)](const Vector4& v) mutable { set(Traits::Unpack(v)); }));
}

}  // namespace engine
