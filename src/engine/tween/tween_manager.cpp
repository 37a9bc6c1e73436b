/*
 * Runs tweens and sequences from a pool of slots that are reused through a free list. Update walks
 * the linked list of top-level slots; Advance uses up the delay, and Goto moves a tween or,
 * through GotoChildren, a whole sequence to a position, writing values and then running callbacks.
 * User code may call back in along the way, so a kill only marks and queues a slot, and the
 * outermost BusyScope frees it. Stamps tell a running step that its root was killed or completed
 * meanwhile. Serials tell old handles from a slot's new use.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/static_resets.h"
#include "engine/tween/tween_slot.h"

namespace engine {
namespace {
const engine::StaticReset kReset("TweenManager", [] { TweenManager::ResetInstance(); });
}  // namespace

namespace {

// Step times add up in floats: 15 physics steps of 0.02 s may give 0.29999998.
// Ends, loop boundaries and sequence positions closer than this count as reached,
// so that a 0.3 s tween ends on the step that reaches 0.3, not one step later.
constexpr float kTimeEpsilon = 1e-5f;

float SafeSeconds(float seconds) { return seconds > 0 ? seconds : 0.0f; }  // also NaN -> 0

Vector4 Snapped(const Vector4& v) { return {std::round(v.x), std::round(v.y), std::round(v.z), std::round(v.w)}; }

Quaternion QuaternionOf(const Vector4& v) { return TweenValueTraits<Quaternion>::Unpack(v); }
Vector4 Packed(const Quaternion& q) { return TweenValueTraits<Quaternion>::Pack(q); }

// Axis (xyz) and angle (w) of the rotation that takes `from` to `to`, the short way.
Vector4 RotationBetween(const Quaternion& from, const Quaternion& to)
{
    // The difference is taken in the frame of `from`, so WriteValue has to multiply it on the
    // right of the start rotation.
    Quaternion d = glm::inverse(from) * to;
    // d and -d are the same rotation; a negative w means more than half a turn. A turn of 270
    // degrees has w = -0.707, and the flipped one is 90 degrees the other way.
    if (d.w < 0) d = -d;
    // Rounding can push w slightly past 1, which would make acos return NaN.
    const float w = std::clamp(d.w, -1.0f, 1.0f);
    const float sinHalf = std::sqrt(std::max(0.0f, 1.0f - w * w));
    // Without a turn there is no axis and the division would blow up, so any unit axis with angle
    // 0 does.
    if (sinHalf < 1e-6f) return {0, 1, 0, 0};
    return {d.x / sinHalf, d.y / sinHalf, d.z / sinHalf, 2.0f * std::acos(w)};
}

int LoopsOf(const TweenSlot& slot)
{
    // Inside a sequence an infinite loop counts one cycle; a zero-length
    // tween cannot loop for ever either (it would never get anywhere).
    if (slot.loops < 0) return (slot.parent != TweenSlot::kNone || slot.duration <= 0) ? 1 : kInfiniteLoops;
    return std::max(1, slot.loops);
}

float SpanOf(const TweenSlot& slot)
{
    if (slot.kind == TweenSlotKind::Callback) return 0;
    // Time taken on a sequence's timeline: delay 0.5, duration 1 and 3 loops span 3.5 s. The delay
    // counts once, not per loop.
    return slot.delay + slot.duration * static_cast<float>(slot.loops < 0 ? 1 : std::max(1, slot.loops));
}

}  // namespace

// Keeps frees deferred while user code may be running; the outermost scope sweeps.
class TweenManager::BusyScope {
public:
    explicit BusyScope(TweenManager& manager)
        : manager_(manager)
    {
        manager_.Enter();
    }
    ~BusyScope() { manager_.Leave(); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    TweenManager& manager_;
};

// The top-level slot a step started from, and its stamp then: if a callback
// kills or completes it meanwhile, the step stops where it is.
struct TweenManager::StepContext {
    uint32_t root;
    uint32_t stamp;
    bool withCallbacks;
};

TweenManager& TweenManager::Instance()
{
    // Never destroyed: objects with static lifetime may still kill their
    // tweens from their destructors at exit, whatever the destruction order.
    static TweenManager* const manager = new TweenManager();
    return *manager;
}

TweenManager::TweenManager() = default;

TweenManager::~TweenManager()
{
    ++busy_;  // callbacks dying with their slots must not start a sweep
    blocks_.clear();
}

void TweenManager::Reset()
{
    if (busy_ > 0) {
        Log::Error("TweenManager: Reset from inside a tween callback is ignored");
        return;
    }
    // Move the pools out first: callbacks that die with them may call back in.
    std::vector<std::unique_ptr<TweenSlot[]>> old = std::move(blocks_);
    blocks_.clear();
    // nextSerial_ is left running, so a handle from before the reset cannot match a slot made
    // later.
    freeHead_ = head_ = tail_ = pendingHead_ = kNone;
    activeTweens_ = activeSequences_ = 0;
    ++busy_;
    old.clear();
    --busy_;
    pendingHead_ = kNone;
}

void TweenManager::Reserve(int tweens, int sequences)
{
    // Each sequence counts as two slots, so Reserve(100, 10) asks for 120; negative counts add
    // nothing.
    const int wanted = std::max(0, tweens) + 2 * std::max(0, sequences);
    const int blocks = (wanted + kBlockSize - 1) / kBlockSize;
    // Room in the block table too, so that a later growth or two do not move it.
    blocks_.reserve(static_cast<size_t>(blocks) + 8);
    while (SlotCapacity() < wanted) Grow();
}

// ---------------------------------------------------------------- slots

TweenSlot& TweenManager::At(uint32_t index) const { return blocks_[index / kBlockSize][index % kBlockSize]; }

TweenSlot* TweenManager::Find(const TweenHandle& handle) const
{
    // Serial 0 marks a handle that never had a tween. The index test matters after a Reset, when
    // the table may be smaller than the handle's index.
    if (handle.serial_ == 0 || handle.index_ >= static_cast<uint32_t>(SlotCapacity())) return nullptr;
    TweenSlot& slot = At(handle.index_);
    return slot.serial == handle.serial_ ? &slot : nullptr;
}

void TweenManager::Grow()
{
    const uint32_t base = static_cast<uint32_t>(SlotCapacity());
    // Slots live in separately allocated blocks, so growing moves only the table of pointers.
    // References to slots held by a running step stay valid.
    blocks_.push_back(std::make_unique<TweenSlot[]>(kBlockSize));
    for (int i = kBlockSize - 1; i >= 0; --i) {
        const uint32_t index = base + static_cast<uint32_t>(i);
        At(index).next = freeHead_;
        freeHead_ = index;
    }
}

uint32_t TweenManager::Allocate()
{
    if (freeHead_ == kNone) Grow();
    const uint32_t index = freeHead_;
    TweenSlot& slot = At(index);
    freeHead_ = slot.next;
    slot.next = slot.prev = kNone;
    // A fresh serial per use is what makes handles to the slot's earlier use fail in Find.
    slot.serial = nextSerial_++;
    return index;
}

void TweenManager::LinkLast(uint32_t index)
{
    TweenSlot& slot = At(index);
    slot.prev = tail_;
    slot.next = kNone;
    if (tail_ != kNone) {
        At(tail_).next = index;
    } else {
        head_ = index;
    }
    tail_ = index;
    slot.listed = true;
}

// Leaves the slot's own next untouched, so that a walk standing on it can go on.
void TweenManager::Unlink(uint32_t index)
{
    TweenSlot& slot = At(index);
    if (!slot.listed) return;
    if (slot.prev != kNone) {
        At(slot.prev).next = slot.next;
    } else {
        head_ = slot.next;
    }
    if (slot.next != kNone) {
        At(slot.next).prev = slot.prev;
    } else {
        tail_ = slot.prev;
    }
    slot.listed = false;
}

void TweenManager::KillSlot(uint32_t index)
{
    TweenSlot& slot = At(index);
    // The early return keeps the counts right and stops a slot from being queued twice, whatever
    // the number of kills.
    if (slot.kind == TweenSlotKind::Free || slot.killed) return;
    slot.killed = true;
    ++slot.stamp;
    if (slot.kind == TweenSlotKind::Tween) --activeTweens_;
    if (slot.kind == TweenSlotKind::Sequence) --activeSequences_;
    for (uint32_t c = slot.firstChild; c != kNone; c = At(c).nextSibling) KillSlot(c);
    // Children are freed with their sequence; only top-level slots queue.
    if (slot.parent == kNone) {
        slot.nextPending = pendingHead_;
        pendingHead_ = index;
    }
}

void TweenManager::Release(uint32_t index)
{
    TweenSlot& slot = At(index);
    for (uint32_t c = slot.firstChild; c != kNone;) {
        // Release(c) resets the child, link included, so the next one is read first.
        const uint32_t next = At(c).nextSibling;
        Release(c);
        c = next;
    }
    Unlink(index);
    // The callbacks die after the slot is back on the free list: their
    // captures' destructors may call the manager.
    TweenSlot old = std::move(slot);
    slot = TweenSlot();
    slot.next = freeHead_;
    freeHead_ = index;
}

void TweenManager::Leave()
{
    // Only the outermost scope gets to 0, so no slot is freed under a caller that still holds a
    // reference to it.
    if (--busy_ == 0 && pendingHead_ != kNone) Sweep();
}

void TweenManager::Sweep()
{
    // A capture's destructor may kill another tween here. The raised count keeps its Leave from
    // starting a nested sweep, and the loop then takes the slot it queued.
    ++busy_;
    while (pendingHead_ != kNone) {
        const uint32_t index = pendingHead_;
        pendingHead_ = At(index).nextPending;
        Release(index);
    }
    --busy_;
}

// ---------------------------------------------------------------- making

TweenHandle TweenManager::CreateTween(TweenTarget target, TweenValueKind kind, TweenMotion motion, const Vector4& end,
    float duration, ValueGetter getter, ValueSetter setter)
{
    const uint32_t index = Allocate();
    TweenSlot& slot = At(index);
    slot.kind = TweenSlotKind::Tween;
    slot.valueKind = kind;
    slot.motion = motion;
    slot.end = end;
    slot.duration = SafeSeconds(duration);
    slot.get = std::move(getter);
    slot.set = std::move(setter);
    slot.target = std::move(target.handle);
    slot.hasTarget = target.bound;
    // A tween starts out as top-level; AddChild takes it off the list if it joins a sequence. The
    // getter is not called until GotoTween starts the tween.
    LinkLast(index);
    ++activeTweens_;
    return TweenHandle(index, slot.serial);
}

TweenHandle TweenManager::CreateShake(TweenTarget target, TweenValueKind kind, float duration,
    const ShakeSettings& shake, ValueGetter getter, ValueSetter setter)
{
    TweenHandle handle = CreateTween(
        std::move(target), kind, TweenMotion::Shake, Vector4(0), duration, std::move(getter), std::move(setter));
    TweenSlot& slot = At(handle.index_);
    // One draw from the shared stream per shake; the path follows from it.
    slot.shake.seed = static_cast<uint64_t>(Random::Range(0, INT_MAX));
    slot.shake.strength = shake.strength;
    slot.shake.randomness = shake.randomness;
    slot.shake.vibrato = shake.vibrato;
    slot.shake.fadeOut = shake.fadeOut;
    return handle;
}

TweenHandle TweenManager::Sequence(TweenTarget target)
{
    const uint32_t index = Allocate();
    TweenSlot& slot = At(index);
    slot.kind = TweenSlotKind::Sequence;
    slot.target = std::move(target.handle);
    slot.hasTarget = target.bound;
    LinkLast(index);
    ++activeSequences_;
    return TweenHandle(index, slot.serial);
}

Vector3 TweenManager::LimitToOneTurn(const Vector3& degrees)
{
    // Exactly 360 is kept as a full turn; 450 becomes 90, -450 becomes -90 and 720 becomes 0.
    auto limit = [](float a) { return std::fabs(a) > 360.0f ? std::fmod(a, 360.0f) : a; };
    return {limit(degrees.x), limit(degrees.y), limit(degrees.z)};
}

// ---------------------------------------------------------------- updating

void TweenManager::Update(UpdateType type, float scaledDelta, float unscaledDelta)
{
    if (updating_) {
        Log::Error("TweenManager: Update from inside a tween callback is ignored");
        return;
    }
    updating_ = true;
    struct ClearOnExit {
        bool& flag;
        ~ClearOnExit() { flag = false; }
    } clearUpdating{updating_};
    // Declared after clearUpdating, so it is destroyed first: the sweep runs with updating_ still
    // true, and an Update from a dying capture is refused.
    BusyScope busy(*this);
    const uint64_t madeBefore = nextSerial_;
    // The next link is read after the step: a step never unlinks its own slot
    // (killed slots stay linked until the sweep), and slots it unlinks
    // elsewhere are bypassed by the links it reads afterwards.
    for (uint32_t i = head_; i != kNone; i = At(i).next) {
        TweenSlot& slot = At(i);
        // Tweens made by a callback in this step carry a serial of madeBefore or more and wait for
        // the next step.
        if (slot.serial >= madeBefore || slot.killed || slot.complete || slot.updateType != type) continue;
        Advance(i, slot.unscaled ? unscaledDelta : scaledDelta);
    }
}

void TweenManager::Advance(uint32_t index, float delta)
{
    TweenSlot& slot = At(index);
    delta = SafeSeconds(delta);
    if (slot.hasTarget && slot.target.IsEmpty()) {
        KillSlot(index);
        return;
    }
    if (slot.delayElapsed < slot.delay) {
        slot.delayElapsed += delta;
        if (slot.delayElapsed < slot.delay - kTimeEpsilon) return;
        // What is left of the step plays at once: with a delay of 0.5, 0.4 elapsed and a step of
        // 0.2, the tween starts at 0.1.
        delta = std::max(0.0f, slot.delayElapsed - slot.delay);
        slot.delayElapsed = slot.delay;
    }
    const StepContext context{index, slot.stamp, true};
    Goto(index, slot.position + delta, context);
}

bool TweenManager::Aborted(const StepContext& context) const
{
    const TweenSlot& root = At(context.root);
    return root.killed || root.stamp != context.stamp;
}

void TweenManager::Goto(uint32_t index, float position, const StepContext& context)
{
    if (At(index).kind == TweenSlotKind::Sequence) {
        GotoSequence(index, position, context);
    } else {
        GotoTween(index, position, context);
    }
}

void TweenManager::GotoTween(uint32_t index, float position, const StepContext& context)
{
    TweenSlot& slot = At(index);
    if (slot.lost) return;
    if (slot.hasTarget && slot.target.IsEmpty()) {
        if (slot.parent == kNone) {
            KillSlot(index);
        } else {
            // A child cannot be freed on its own, so it is marked lost and skipped while the rest
            // of the sequence plays on.
            slot.lost = true;
        }
        return;
    }
    if (!slot.started) {
        // Set before the getter runs, and RestartChildren leaves it set, so the start values are
        // read once.
        slot.started = true;
        StartValues(slot);
        if (Aborted(context)) return;
    }

    const int loops = LoopsOf(slot);
    // A duration of 0 is at its end from position 0 on, since LoopsOf gives it a finite count; the
    // divisions below then never see 0.
    const bool atEnd = loops != kInfiniteLoops && position >= slot.duration * static_cast<float>(loops) - kTimeEpsilon;
    if (!atEnd) {
        slot.position = position;
        // The tolerance can put a position just under a boundary into the next cycle: 0.29999998
        // of 0.3 gives cycle 1 and a slightly negative fraction, which the clamp turns into 0.
        const int cycle = static_cast<int>(std::floor((position + kTimeEpsilon) / slot.duration));
        const float fraction
            = std::clamp((position - static_cast<float>(cycle) * slot.duration) / slot.duration, 0.0f, 1.0f);
        // Set before WriteValue, because AdditiveStep reads it to move its base.
        slot.cycle = cycle;
        WriteValue(slot, loops, cycle, fraction, false);
        if (Aborted(context)) return;
        Invoke(slot, slot.onUpdate);
        return;
    }

    // The end: marked complete first, so that a callback asking to complete it again does nothing.
    slot.position = slot.duration * static_cast<float>(loops);
    slot.cycle = loops - 1;
    slot.complete = true;
    WriteValue(slot, loops, loops - 1, 1.0f, true);
    if (Aborted(context)) return;
    Invoke(slot, slot.onUpdate);
    if (Aborted(context)) return;
    Invoke(slot, slot.onComplete);
    if (Aborted(context)) return;
    // A finished child has to stay, since its sequence may restart it; it is freed with the
    // sequence.
    if (slot.parent == kNone && slot.autoKill) KillSlot(index);
}

void TweenManager::GotoSequence(uint32_t index, float position, const StepContext& context)
{
    TweenSlot& slot = At(index);
    if (slot.lost) return;
    if (slot.hasTarget && slot.target.IsEmpty()) {
        if (slot.parent == kNone) {
            KillSlot(index);
        } else {
            slot.lost = true;
        }
        return;
    }
    slot.started = true;

    const int loops = LoopsOf(slot);
    const float full = slot.duration * static_cast<float>(loops);
    const bool atEnd = loops != kInfiniteLoops && position >= full - kTimeEpsilon;
    const int cycle = atEnd ? loops - 1 : static_cast<int>(std::floor((position + kTimeEpsilon) / slot.duration));
    // With a duration of 1, a step from 0.9 to 2.2 ends cycle 0, restarts the children and plays
    // them to 0.2 of cycle 2.
    if (cycle > slot.cycle) {
        // Finish the cycle in progress (its children get their end states),
        // then start the new one. Whole cycles jumped over within one step are
        // not replayed.
        if (!GotoChildren(index, slot.duration, context)) return;
        RestartChildren(index);
        slot.cycle = cycle;
    }
    slot.position = atEnd ? full : position;
    // Marked before the children move, so that a callback among them asking to complete the
    // sequence does nothing.
    if (atEnd) slot.complete = true;
    // The last cycle ends at the full duration itself; the subtraction could leave the children a
    // rounding error short of it.
    const float local = atEnd ? slot.duration : std::max(0.0f, position - static_cast<float>(cycle) * slot.duration);
    if (!GotoChildren(index, local, context)) return;
    Invoke(slot, slot.onUpdate);
    if (Aborted(context) || !atEnd) return;
    Invoke(slot, slot.onComplete);
    if (Aborted(context)) return;
    if (slot.parent == kNone && slot.autoKill) KillSlot(index);
}

// Returns false once the root was killed or completed, which tells GotoSequence to stop too.
// Children are visited in order of start time, so when two write the same value the later one
// wins.
bool TweenManager::GotoChildren(uint32_t sequence, float time, const StepContext& context)
{
    for (uint32_t c = At(sequence).firstChild; c != kNone; c = At(c).nextSibling) {
        TweenSlot& child = At(c);
        const float local = time - child.startInParent;
        if (child.kind == TweenSlotKind::Callback) {
            if (!child.fired && local >= -kTimeEpsilon) {
                // Set even when callbacks are off, so a skipped callback does not run later in the
                // same cycle.
                child.fired = true;
                if (context.withCallbacks) {
                    Invoke(child, child.onComplete);
                    if (Aborted(context)) return false;
                }
            }
            continue;
        }
        // A finished child wrote its end value once; skipping it leaves the value free for later
        // tweens of the same property.
        if (child.complete || child.lost) continue;
        const float played = local - child.delay;
        // Until a child is due its getter is not called, so it starts from the value that earlier
        // children left.
        if (played < -kTimeEpsilon) continue;
        Goto(c, std::max(0.0f, played), context);
        if (Aborted(context)) return false;
    }
    return true;
}

void TweenManager::RestartChildren(uint32_t sequence)
{
    for (uint32_t c = At(sequence).firstChild; c != kNone; c = At(c).nextSibling) {
        TweenSlot& child = At(c);
        child.fired = false;
        child.complete = false;
        // Turns `applied` back into the distance from cycle 0. With a change of 10, applied 10 and
        // baseCycle 2, it becomes 30, so the next write takes back the whole move of the last
        // pass.
        child.applied += child.change * static_cast<float>(child.baseCycle);
        child.baseCycle = 0;
        child.position = 0;
        child.cycle = 0;
        if (child.kind == TweenSlotKind::Sequence) RestartChildren(c);
    }
}

template <class F>
void TweenManager::Guarded(const char* what, F&& work)
{
    // An exception from user code stops here, so the counters around the call stay balanced and
    // the other tweens still get their step.
    try {
        work();
    } catch (const std::exception& e) {
        Log::Error(std::string("TweenManager: ") + what + " failed: " + e.what());
    } catch (...) {
        Log::Error(std::string("TweenManager: ") + what + " failed");
    }
}

void TweenManager::Invoke(TweenSlot& slot, TweenCallback& callback)
{
    if (!callback) return;
    ++slot.calling;
    Guarded("tween callback", [&] { callback(); });
    --slot.calling;
}

void TweenManager::StartValues(TweenSlot& slot)
{
    switch (slot.motion) {
    case TweenMotion::Absolute:
        Guarded("tween getter", [&] { slot.start = slot.get(); });
        if (slot.valueKind == TweenValueKind::Rotation) {
            const Quaternion from = glm::normalize(QuaternionOf(slot.start));
            Quaternion to = glm::normalize(QuaternionOf(slot.end));
            if (slot.relative) to = from * to;
            slot.start = Packed(from);
            slot.end = Packed(to);
            slot.change = RotationBetween(from, to);
        } else {
            // Start 5 and offset 3 give an end of 8; the end is stored so that the last write can
            // use it exactly.
            if (slot.relative) slot.end = slot.start + slot.end;
            slot.change = slot.end - slot.start;
        }
        break;
    case TweenMotion::Additive:
    case TweenMotion::RotateAdditive:
        // The value moved is the part of the change written so far, from 0.
        slot.start = Vector4(0);
        slot.change = slot.end;
        slot.applied = Vector4(0);
        break;
    case TweenMotion::Shake: Guarded("tween getter", [&] { slot.start = slot.get(); }); break;
    }
}

// The part of an additive tween's change to write now. `applied` counts from
// the start of cycle `baseCycle`; an endless incremental loop moves that base
// on, so the numbers stay small and precise however long it turns.
Vector4 TweenManager::AdditiveStep(TweenSlot& slot, float amount)
{
    const Vector4 value = slot.change * (amount - static_cast<float>(slot.baseCycle));
    const Vector4 step = value - slot.applied;
    slot.applied = value;
    // With a change of 10 and 9 applied, amount 1.2 in cycle 1 gives value 12 and step 3. applied
    // then becomes 2 and baseCycle 1, so amount 1.5 gives value 5 and again step 3.
    if (slot.loopType == LoopType::Incremental && slot.cycle > slot.baseCycle) {
        const float passed = static_cast<float>(slot.cycle - slot.baseCycle);
        slot.applied -= slot.change * passed;
        slot.baseCycle = slot.cycle;
    }
    return step;
}

void TweenManager::WriteValue(TweenSlot& slot, int loops, int cycle, float fraction, bool atEnd)
{
    const bool yoyo = slot.loopType == LoopType::Yoyo;
    const bool incremental = slot.loopType == LoopType::Incremental && slot.motion != TweenMotion::Shake;
    // amount: how many changes from the start; exact at the end.
    float amount;
    if (atEnd) {
        // Yoyo ends back at the start after an even number of loops and at the end after an odd
        // one. Incremental with 3 loops ends three changes away.
        amount = yoyo ? static_cast<float>(loops % 2) : (incremental ? static_cast<float>(loops) : 1.0f);
    } else {
        const bool backwards = yoyo && cycle % 2 == 1;
        // In an odd yoyo cycle the curve itself runs backwards: a fraction of 0.25 reads the ease
        // at 0.75.
        const float eased = EaseEvaluate(slot.ease, backwards ? 1.0f - fraction : fraction);
        amount = (incremental ? static_cast<float>(cycle) : 0.0f) + eased;
    }

    Guarded("tween setter", [&] {
        switch (slot.motion) {
        case TweenMotion::Absolute: {
            if (slot.valueKind == TweenValueKind::Rotation) {
                Quaternion q;
                if (atEnd && amount == 1.0f) {
                    q = QuaternionOf(slot.end);
                } else if (atEnd && amount == 0.0f) {
                    q = QuaternionOf(slot.start);
                } else {
                    const Vector3 axis(slot.change);
                    // Scaling the angle about a fixed axis lets overshooting curves and
                    // incremental loops turn past the end rotation.
                    q = QuaternionOf(slot.start) * glm::angleAxis(slot.change.w * amount, axis);
                }
                slot.set(Packed(q));
                return;
            }
            Vector4 v;
            if (atEnd && amount == 1.0f) {
                v = slot.end;  // exact, not start + change
            } else if (atEnd && amount == 0.0f) {
                v = slot.start;
            } else {
                v = slot.start + slot.change * amount;
            }
            slot.set(slot.snapping ? Snapped(v) : v);
            return;
        }
        case TweenMotion::Additive: {
            const Vector4 step = AdditiveStep(slot, amount);
            // Adding to the value read just now lets several additive tweens, or other code, move
            // the same value together.
            slot.set(slot.get() + step);
            return;
        }
        case TweenMotion::RotateAdditive: {
            const Vector3 step(AdditiveStep(slot, amount));
            // Multiplied on the right, the step turns about the current local axes.
            slot.set(Packed(QuaternionOf(slot.get()) * EulerDegrees(step)));
            return;
        }
        case TweenMotion::Shake: {
            Vector4 v = slot.start;
            // The last write is the plain start value, so a shake leaves no offset behind.
            if (!atEnd) {
                const bool backwards = yoyo && cycle % 2 == 1;
                const Vector3 offset
                    = slot.shake.Offset(slot.duration, backwards ? 1.0f - fraction : fraction, slot.ease);
                v += Vector4(offset.x, offset.y, slot.valueKind == TweenValueKind::Triple ? offset.z : 0.0f, 0.0f);
            }
            slot.set(slot.snapping ? Snapped(v) : v);
            return;
        }
        }
    });
}

bool TweenManager::CompleteSlot(uint32_t index, bool withCallbacks)
{
    TweenSlot& slot = At(index);
    if (slot.killed || slot.complete) return false;
    ++slot.stamp;  // a step of this slot in progress stops after its current callback
    if (slot.hasTarget && slot.target.IsEmpty()) {
        KillSlot(index);
        return false;
    }
    slot.delayElapsed = slot.delay;
    if (slot.loops < 0) slot.loops = slot.cycle + 1;  // an endless loop ends with its current cycle
    const StepContext context{index, slot.stamp, withCallbacks};
    // An endless loop in its cycle 4 now has 5 loops and goes to 5 durations, which GotoTween and
    // GotoSequence take as the end.
    Goto(index, slot.duration * static_cast<float>(LoopsOf(slot)), context);
    return true;
}

// ---------------------------------------------------------------- by tag

int TweenManager::FilteredKill(bool all, uint64_t id, bool complete)
{
    BusyScope busy(*this);
    const uint64_t madeBefore = nextSerial_;
    int count = 0;
    for (uint32_t i = head_; i != kNone; i = At(i).next) {
        TweenSlot& slot = At(i);
        // The list holds top-level slots only, so tweens in a sequence go with it and are not
        // counted apart.
        if (slot.serial >= madeBefore || slot.killed || (!all && slot.id != id)) continue;
        if (complete) CompleteSlot(i, false);
        // Does nothing when the completion already auto-killed the slot; the count still goes up
        // by one.
        KillSlot(i);
        ++count;
    }
    return count;
}

int TweenManager::KillAll(bool complete) { return FilteredKill(true, 0, complete); }

int TweenManager::Kill(uint64_t id, bool complete) { return FilteredKill(false, id, complete); }

int TweenManager::Complete(uint64_t id, bool withCallbacks)
{
    BusyScope busy(*this);
    const uint64_t madeBefore = nextSerial_;
    int count = 0;
    for (uint32_t i = head_; i != kNone; i = At(i).next) {
        const TweenSlot& slot = At(i);
        if (slot.serial >= madeBefore || slot.killed || slot.id != id) continue;
        // Tweens already complete, and those found with a lost target, are not counted.
        if (CompleteSlot(i, withCallbacks)) ++count;
    }
    return count;
}

// ---------------------------------------------------------------- handles

uint32_t TweenManager::TopLevelIndex(const TweenHandle& handle, const char* operation) const
{
    const TweenSlot* slot = Find(handle);
    if (!slot || slot->killed) return kNone;
    if (slot->parent != kNone) {
        Log::Warning(std::string("TweenManager: ") + operation + " on a tween inside a sequence is ignored");
        return kNone;
    }
    return handle.index_;
}

void TweenManager::KillHandle(const TweenHandle& handle, bool complete)
{
    // With this scope a kill from a tween's own callback waits for the outer scope, and one from
    // outside sweeps on return.
    BusyScope busy(*this);
    const uint32_t index = TopLevelIndex(handle, "Kill");
    if (index == kNone) return;
    if (complete) CompleteSlot(index, false);
    KillSlot(index);
}

void TweenManager::CompleteHandle(const TweenHandle& handle, bool withCallbacks)
{
    BusyScope busy(*this);
    const uint32_t index = TopLevelIndex(handle, "Complete");
    if (index != kNone) CompleteSlot(index, withCallbacks);
}

void TweenManager::SetCallback(const TweenHandle& handle, TweenCallback callback, bool onComplete)
{
    TweenSlot* slot = Find(handle);
    if (!slot || slot->killed) return;
    if (slot->calling > 0) {
        // Replacing a callback while one of this tween's callbacks runs could destroy the running one.
        Log::Warning("TweenManager: a tween's callbacks cannot be replaced from inside its own callbacks");
        return;
    }
    (onComplete ? slot->onComplete : slot->onUpdate) = std::move(callback);
}

uint32_t TweenManager::SequenceToBuild(const TweenHandle& sequence, const char* operation) const
{
    const TweenSlot* slot = Find(sequence);
    if (!slot || slot->killed) return kNone;
    if (slot->kind != TweenSlotKind::Sequence) {
        Log::Warning(std::string("TweenManager: ") + operation + " needs a sequence");
        return kNone;
    }
    if (slot->started) {
        Log::Warning(std::string("TweenManager: ") + operation + " on a sequence that has started is ignored");
        return kNone;
    }
    return sequence.index_;
}

void TweenManager::AddChild(uint32_t sequence, uint32_t child, float at)
{
    TweenSlot& seq = At(sequence);
    TweenSlot& item = At(child);
    // From here on only the sequence steps the child; a new callback slot was not listed, so this
    // does nothing for it.
    Unlink(child);
    item.parent = sequence;
    item.startInParent = at;
    // Keep the children in order of start time, later additions after earlier ones at the same time.
    uint32_t* link = &seq.firstChild;
    while (*link != kNone && At(*link).startInParent <= at) link = &At(*link).nextSibling;
    // With children at 0, 1 and 1, a new one at 1 goes after both, and one at 0.5 after the first.
    item.nextSibling = *link;
    *link = child;
    // The larger of the two, because an inserted or joined item may end before the present end.
    seq.duration = std::max(seq.duration, at + SpanOf(item));
    seq.lastAddedAt = at;
}

// where: 0 append, 1 join, 2 insert at `at`.
void TweenManager::AddTween(
    const TweenHandle& sequence, const TweenHandle& tween, int where, float at, const char* operation)
{
    const uint32_t seqIndex = SequenceToBuild(sequence, operation);
    if (seqIndex == kNone) return;
    const TweenSlot* item = Find(tween);
    const char* problem = nullptr;
    if (!item || item->killed) {
        problem = "a tween that is no longer active";
    } else if (item->started) {
        problem = "a tween that has started";
    } else if (item->parent != kNone) {
        problem = "a tween that is already in a sequence";
    } else {
        // Walks up from the sequence through its parents, so a loop across several levels is
        // caught too.
        for (uint32_t s = seqIndex; s != kNone; s = At(s).parent) {
            if (s == tween.index_) problem = "a sequence into itself";
        }
    }
    if (problem) {
        Log::Warning(std::string("TweenManager: ") + operation + " of " + problem + " is ignored");
        return;
    }
    const TweenSlot& seq = At(seqIndex);
    // With a duration of 3 and the last item added at 2, append gives 3 and join gives 2.
    const float position = where == 0 ? seq.duration : (where == 1 ? seq.lastAddedAt : SafeSeconds(at));
    AddChild(seqIndex, tween.index_, position);
}

void TweenManager::AddCallback(
    const TweenHandle& sequence, TweenCallback callback, bool atEnd, float at, const char* operation)
{
    const uint32_t seqIndex = SequenceToBuild(sequence, operation);
    if (seqIndex == kNone) return;
    // The slot is neither listed nor counted as active; it lives only as a child of the sequence.
    const uint32_t index = Allocate();
    TweenSlot& item = At(index);
    item.kind = TweenSlotKind::Callback;
    item.onComplete = std::move(callback);
    const float position = atEnd ? At(seqIndex).duration : SafeSeconds(at);
    AddChild(seqIndex, index, position);
}

void TweenManager::AddInterval(const TweenHandle& sequence, float seconds)
{
    const uint32_t seqIndex = SequenceToBuild(sequence, "AppendInterval");
    if (seqIndex == kNone) return;
    TweenSlot& seq = At(seqIndex);
    // An interval takes no slot, only time. After one of 1 s on a duration of 2, a Join starts at
    // 2 and an Append at 3.
    seq.lastAddedAt = seq.duration;
    seq.duration += SafeSeconds(seconds);
}

}  // namespace engine
