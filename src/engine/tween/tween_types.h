#pragma once
// Small types shared by the tween manager and its handles.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/core/handle.h"
#include "engine/tween/inplace_function.h"

namespace engine {

// What a tween does at the end of each cycle when it loops.
enum class LoopType : uint8_t {
    Restart,  // jump back to the start value and play again
    Incremental,  // play again from where the last cycle ended (start and end move on by one change)
    Yoyo,  // play backwards, then forwards again, ...
};

// Which step of the frame advances a tween.
enum class UpdateType : uint8_t {
    Normal,  // the per-frame step
    Fixed,  // the physics step
};

// Completion, update and sequence callbacks. Lambdas capturing up to 48 bytes
// (a few pointers or handles) are stored without a heap allocation.
using TweenCallback = InplaceFunction<void(), 48>;

// Loop count meaning "loop until killed".
constexpr int kInfiniteLoops = -1;

// The object a tween belongs to. A tween made with a target is killed, without
// callbacks, as soon as the target is gone, even if it was gone from the start
// (an expired handle). nullptr makes a tween that belongs to nothing.
struct TweenTarget {
    TweenTarget(std::nullptr_t) {}
    template <class T>
    TweenTarget(const Handle<T>& target)
        : handle(target)
        , bound(true)
    {
    }
    template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
    TweenTarget(T* target)
        : handle(static_cast<Object*>(target))
        , bound(true)
    {
    }

    Handle<Object> handle;
    bool bound = false;
};

}  // namespace engine
