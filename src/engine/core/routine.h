#pragma once
// Timed routines as C++20 coroutines.
//
//   engine::Routine Blink() { while (true) { co_await engine::WaitForSeconds(0.5f); ... } }
//   StartCoroutine(Blink());
//
// A routine belongs to the component that started it and stops when that
// component's object is deactivated or destroyed, or when stopped by handle.
// Waits: seconds of scaled time, the next frame, the end of the next physics
// step, the end of the frame. Wait objects can be kept and awaited again.
#include <coroutine>
#include <cstddef>
#include <cstdint>

namespace engine {

enum class WaitKind : uint8_t { None, Seconds, NextFrame, FixedUpdate, EndOfFrame };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double wakeAt = 0;  // scaled clock, for Seconds
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Routine frames are recycled by size (routine_frames.cpp): the game starts
        // routines during play (each bounce's splash starts one), and a frame in
        // steady play allocates nothing once the first of each kind has run.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h)
        : handle_(h)
    {
    }
    Routine(Routine&& other) noexcept
        : handle_(other.handle_)
    {
        other.handle_ = {};
    }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over (to the scheduler).
    Handle Release()
    {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_;
};

// Waits: await one inside a routine.
struct WaitForSeconds {
    explicit WaitForSeconds(float s)
        : seconds(s)
    {
    }
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::NextFrame; }
    void await_resume() const noexcept {}
};

struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::FixedUpdate; }
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::EndOfFrame; }
    void await_resume() const noexcept {}
};

// Names a running routine; reads as not running once it ended or was stopped.
struct RoutineHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;
    bool operator==(const RoutineHandle&) const = default;
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
};

}  // namespace engine
