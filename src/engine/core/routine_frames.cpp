// Where routine frames live: freed frames are kept by size class and handed to
// the next routine of that class instead of going back to the heap. Routines
// run on the game thread only. The store keeps at most kKeep frames of a class
// (more go back to the heap) and is never given back: the process keeps it to exit.
#include <new>

#include "engine/core/routine.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define ZORBEL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define ZORBEL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define ZORBEL_POISON(p, n) ((void)(p), (void)(n))
#define ZORBEL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine {
namespace {

constexpr std::size_t kStep = 64;  // bytes between size classes
constexpr std::size_t kClasses = 32;  // frames up to 2 KB are kept; larger ones use the heap as they are
constexpr int kKeep = 64;

// Plain globals without destructors: a routine destroyed during the program's exit still finds them.
// The kept frames are listed here, outside the frames, which stay poisoned while kept.
constinit void* g_kept[kClasses][kKeep] = {};
constinit int g_keptCount[kClasses] = {};

std::size_t ClassOf(std::size_t size) { return (size + kStep - 1) / kStep - 1; }

}  // namespace

void* Routine::promise_type::operator new(std::size_t size)
{
    const std::size_t kind = ClassOf(size);
    if (kind >= kClasses) return ::operator new(size);
    const std::size_t bytes = (kind + 1) * kStep;
    if (g_keptCount[kind] > 0) {
        // A kept frame stays poisoned while it waits, so a routine used after its end is still caught.
        void* frame = g_kept[kind][--g_keptCount[kind]];
        ZORBEL_UNPOISON(frame, bytes);
        return frame;
    }
    return ::operator new(bytes);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept
{
    const std::size_t kind = ClassOf(size);
    if (kind >= kClasses || g_keptCount[kind] == kKeep) {
        ::operator delete(frame);
        return;
    }
    g_kept[kind][g_keptCount[kind]++] = frame;
    ZORBEL_POISON(frame, (kind + 1) * kStep);
}

}  // namespace engine
