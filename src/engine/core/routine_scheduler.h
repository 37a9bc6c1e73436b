#pragma once
// Keeps the running timed routines and resumes them at the frame's wait points.
// Internal to the engine: components start routines through Component::StartCoroutine.
#include <cstdint>
#include <vector>

#include "engine/core/routine.h"

namespace engine {

class Component;

class RoutineScheduler {
public:
    static RoutineScheduler& Get();

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;

    // Resume every routine waiting at this point of the frame.
    void ResumeSeconds();
    void ResumeNextFrame(uint64_t frame);
    void ResumeFixedUpdate();
    void ResumeEndOfFrame();

    int RunningCount() const;
    // Stops everything (tests start clean).
    void Reset();

private:
    struct Slot {
        Routine::Handle handle;
        Component* owner = nullptr;
        uint32_t generation = 1;
        uint64_t armedSerial = 0;  // serial when the current wait began
        uint64_t armedFrame = 0;  // frame when the current wait began
        bool live = false;
        bool running = false;  // inside resume right now
        bool stopRequested = false;
    };

    void Resume(uint32_t index);
    void Finish(uint32_t index);
    template <class Pred>
    void ResumeWhere(WaitKind kind, Pred pred);

    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> batch_;
    uint64_t serial_ = 1;
    uint64_t frame_ = 0;
};

}  // namespace engine
