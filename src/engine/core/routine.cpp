/*
 * Runs coroutines in reusable slots. Start takes the coroutine out of its Routine, and Resume runs
 * it to its next wait, which leaves its kind, and for seconds the wake time, in the promise. The
 * passes called by the frame loop pick slots by that kind. Finish frees the slot, whether the
 * routine returned, threw or was stopped.
 */
#include "engine/core/routine.h"

#include <exception>
#include <string>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/time.h"

namespace engine {

// Logs and returns instead of rethrowing, so the coroutine goes on to its final suspend and Resume
// frees the slot as for a normal end.
void Routine::promise_type::unhandled_exception()
{
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in timed routine: ") + e.what());
    } catch (...) {
        Log::Error("Exception in timed routine");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept
{
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine()
{
    if (handle_) handle_.destroy();
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept
{
    h.promise().wait = WaitKind::Seconds;
    h.promise().wakeAt = Time::timeAsDouble() + seconds;
}

bool RoutineHandle::IsRunning() const { return RoutineScheduler::Get().IsRunning(*this); }

RoutineScheduler& RoutineScheduler::Get()
{
    static RoutineScheduler scheduler;
    return scheduler;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine)
{
    Routine::Handle h = routine.Release();
    if (!h) return {};
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    s.handle = h;
    s.owner = owner;
    s.live = true;
    s.running = false;
    s.stopRequested = false;
    // Copied before Resume: the routine may finish in its first run, which raises the slot's
    // generation, or start others that reallocate slots_.
    const RoutineHandle result{index, s.generation};
    Resume(index);  // runs to its first wait inside the caller
    return result;
}

void RoutineScheduler::Resume(uint32_t index)
{
    {
        Slot& s = slots_[index];
        s.running = true;
        s.handle.promise().wait = WaitKind::None;
        s.handle.resume();
    }
    // The vector may have grown while the routine ran.
    Slot& s = slots_[index];
    s.running = false;
    if (s.stopRequested || s.handle.done()) {
        Finish(index);
        return;
    }
    s.armedSerial = serial_;
    s.armedFrame = frame_;
}

void RoutineScheduler::Finish(uint32_t index)
{
    Slot& s = slots_[index];
    Routine::Handle h = s.handle;
    s.handle = {};
    s.owner = nullptr;
    s.live = false;
    s.stopRequested = false;
    // Outdates the handles given out for this run: {3, 0} stops matching slot 3 once its
    // generation is 1.
    ++s.generation;
    free_.push_back(index);
    // Last, because the destructors of the routine's locals run here and may call the scheduler,
    // which must find the slot already free.
    if (h) h.destroy();
}

void RoutineScheduler::Stop(RoutineHandle handle)
{
    if (!IsRunning(handle)) return;
    Slot& s = slots_[handle.slot];
    // Only a suspended coroutine may be destroyed, so one that stops itself is marked and Resume
    // finishes it; IsRunning is false at once.
    if (s.running) {
        s.stopRequested = true;  // destroyed when it next suspends
        return;
    }
    Finish(handle.slot);
}

void RoutineScheduler::StopAll(const Component* owner)
{
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (!s.live || s.owner != owner) continue;
        if (s.running)
            s.stopRequested = true;
        else
            Finish(i);
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const
{
    return handle.slot < slots_.size() && slots_[handle.slot].live && !slots_[handle.slot].stopRequested
        && slots_[handle.slot].generation == handle.generation;
}

template <class Pred>
void RoutineScheduler::ResumeWhere(WaitKind kind, Pred pred)
{
    // Pass 7 takes only waits armed at serial 6 or lower; a routine resumed or started during it
    // is stamped 7 and left for later.
    const uint64_t pass = ++serial_;
    batch_.clear();
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        if (s.live && !s.running && s.handle.promise().wait == kind && s.armedSerial < pass && pred(s))
            batch_.push_back(i);
    }
    // Routines resumed here may start or stop others; re-check each before resuming.
    for (size_t k = 0; k < batch_.size(); ++k) {
        const uint32_t i = batch_[k];
        const Slot& s = slots_[i];
        if (s.live && !s.running && !s.stopRequested && s.handle.promise().wait == kind && s.armedSerial < pass)
            Resume(i);
    }
}

void RoutineScheduler::ResumeSeconds()
{
    const double now = Time::timeAsDouble();
    ResumeWhere(WaitKind::Seconds, [now](const Slot& s) { return s.handle.promise().wakeAt <= now; });
}

void RoutineScheduler::ResumeNextFrame(uint64_t frame)
{
    frame_ = frame;
    ResumeWhere(WaitKind::NextFrame, [frame](const Slot& s) { return s.armedFrame < frame; });
}

void RoutineScheduler::ResumeFixedUpdate()
{
    ResumeWhere(WaitKind::FixedUpdate, [](const Slot&) { return true; });
}

void RoutineScheduler::ResumeEndOfFrame()
{
    ResumeWhere(WaitKind::EndOfFrame, [](const Slot&) { return true; });
}

// Counts occupied slots, including a routine marked to stop but not yet suspended, which IsRunning
// already denies.
int RoutineScheduler::RunningCount() const
{
    int n = 0;
    for (const Slot& s : slots_) n += s.live ? 1 : 0;
    return n;
}

void RoutineScheduler::Reset()
{
    for (uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].live) Finish(i);
    // Finish has destroyed the frames by now; clearing alone would leak them, as coroutine handles
    // own nothing.
    slots_.clear();
    free_.clear();
    frame_ = 0;
}

}  // namespace engine
