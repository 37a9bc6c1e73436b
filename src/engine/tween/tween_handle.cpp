/*
 * Carries out the calls on a handle by looking its slot up in the one TweenManager. Queries and
 * simple settings read or write the slot directly once Find has matched index and serial. Kills,
 * completions, callbacks and sequence building go through the manager, which has to protect the
 * running step and the timeline. When Find returns null, queries give false or 0 and setters do
 * nothing; setters return the same handle either way, so calls can be chained.
 */
#include "engine/tween/tween_handle.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_slot.h"

namespace engine {
namespace {

TweenManager& Manager() { return TweenManager::Instance(); }

}  // namespace

bool TweenHandle::IsActive() const
{
    const TweenSlot* slot = Manager().Find(*this);
    // Find still returns a killed slot until the manager sweeps it, so the flag has to be tested
    // as well.
    return slot && !slot->killed;
}

bool TweenHandle::IsComplete() const
{
    const TweenSlot* slot = Manager().Find(*this);
    return slot && !slot->killed && slot->complete;
}

bool TweenHandle::IsPlaying() const
{
    const TweenSlot* slot = Manager().Find(*this);
    return slot && !slot->killed && slot->started && !slot->complete;
}

bool TweenHandle::IsSequence() const
{
    const TweenSlot* slot = Manager().Find(*this);
    return slot && slot->kind == TweenSlotKind::Sequence;
}

void TweenHandle::Kill(bool complete) const { Manager().KillHandle(*this, complete); }

void TweenHandle::Complete(bool withCallbacks) const { Manager().CompleteHandle(*this, withCallbacks); }

TweenHandle TweenHandle::OnComplete(TweenCallback callback) const
{
    Manager().SetCallback(*this, std::move(callback), true);
    return *this;
}

TweenHandle TweenHandle::OnUpdate(TweenCallback callback) const
{
    Manager().SetCallback(*this, std::move(callback), false);
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const
{
    if (TweenSlot* slot = Manager().Find(*this)) slot->delay = seconds > 0 ? seconds : 0.0f;
    return *this;
}

TweenHandle TweenHandle::SetLoops(int count, LoopType type) const
{
    TweenSlot* slot = Manager().Find(*this);
    if (!slot) return *this;
    if (slot->kind == TweenSlotKind::Sequence && type != LoopType::Restart) {
        Log::Warning("TweenManager: sequences only loop by restarting");
        type = LoopType::Restart;
    }
    // A count of 0 becomes 1, and any negative count is stored as kInfiniteLoops.
    slot->loops = count < 0 ? kInfiniteLoops : std::max(1, count);
    slot->loopType = type;
    return *this;
}

TweenHandle TweenHandle::SetEase(Ease ease) const
{
    TweenSlot* slot = Manager().Find(*this);
    if (!slot) return *this;
    if (slot->kind == TweenSlotKind::Sequence) {
        Log::Warning("TweenManager: a sequence plays its time linearly; ease its tweens instead");
        return *this;
    }
    slot->ease = ease;
    return *this;
}

TweenHandle TweenHandle::SetUpdate(UpdateType type, bool unscaledTime) const
{
    if (TweenSlot* slot = Manager().Find(*this)) {
        // The manager reads these two only for top-level slots; a tween inside a sequence follows
        // the clock of its outermost sequence.
        slot->updateType = type;
        slot->unscaled = unscaledTime;
    }
    return *this;
}

TweenHandle TweenHandle::SetAutoKill(bool autoKill) const
{
    if (TweenSlot* slot = Manager().Find(*this)) slot->autoKill = autoKill;
    return *this;
}

TweenHandle TweenHandle::SetId(uint64_t id) const
{
    // Kill and Complete by id walk the top-level list, so the id of a tween inside a sequence is
    // not matched.
    if (TweenSlot* slot = Manager().Find(*this)) slot->id = id;
    return *this;
}

TweenHandle TweenHandle::SetTarget(TweenTarget target) const
{
    if (TweenSlot* slot = Manager().Find(*this)) {
        slot->target = std::move(target.handle);
        // Kept beside the handle because an empty handle counts as a lost object only when a
        // target was bound.
        slot->hasTarget = target.bound;
    }
    return *this;
}

TweenHandle TweenHandle::SetSnapping(bool snapping) const
{
    // Additive motions and rotations ignore this flag when they write.
    if (TweenSlot* slot = Manager().Find(*this)) slot->snapping = snapping;
    return *this;
}

TweenHandle TweenHandle::SetRelative(bool relative) const
{
    if (TweenSlot* slot = Manager().Find(*this)) slot->relative = relative;
    return *this;
}

TweenHandle TweenHandle::Append(const TweenHandle& tween) const
{
    // The number picks the placement in AddTween; the time is read only for 2.
    Manager().AddTween(*this, tween, 0, 0, "Append");
    return *this;
}

TweenHandle TweenHandle::Join(const TweenHandle& tween) const
{
    Manager().AddTween(*this, tween, 1, 0, "Join");
    return *this;
}

TweenHandle TweenHandle::Insert(float atTime, const TweenHandle& tween) const
{
    Manager().AddTween(*this, tween, 2, atTime, "Insert");
    return *this;
}

TweenHandle TweenHandle::AppendInterval(float seconds) const
{
    Manager().AddInterval(*this, seconds);
    return *this;
}

TweenHandle TweenHandle::AppendCallback(TweenCallback callback) const
{
    Manager().AddCallback(*this, std::move(callback), true, 0, "AppendCallback");
    return *this;
}

TweenHandle TweenHandle::InsertCallback(float atTime, TweenCallback callback) const
{
    Manager().AddCallback(*this, std::move(callback), false, atTime, "InsertCallback");
    return *this;
}

float TweenHandle::Duration(bool includeLoops) const
{
    const TweenSlot* slot = Manager().Find(*this);
    if (!slot) return 0;
    // With 0.5 s and 3 loops this gives 1.5 s; infinite loops are negative and count one cycle.
    const int cycles = includeLoops && slot->loops > 1 ? slot->loops : 1;
    return slot->duration * static_cast<float>(cycles);
}

float TweenHandle::Elapsed() const
{
    const TweenSlot* slot = Manager().Find(*this);
    return slot ? slot->position : 0.0f;
}

int TweenHandle::CompletedLoops() const
{
    const TweenSlot* slot = Manager().Find(*this);
    if (!slot) return 0;
    // An infinite loop inside a sequence plays one cycle and keeps its negative count, hence the
    // floor of 1.
    return slot->complete ? std::max(1, slot->loops) : slot->cycle;
}

uint64_t TweenHandle::Id() const
{
    const TweenSlot* slot = Manager().Find(*this);
    return slot ? slot->id : 0;
}

}  // namespace engine
