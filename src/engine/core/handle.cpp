/*
 * Gives each Object its life token and a process-wide id, counting up from 1.
 */
#include "engine/core/handle.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<uint64_t> g_nextObjectId{1};
}

Object::Object()
    : life_(std::make_shared<const int>(0))
    , id_(g_nextObjectId.fetch_add(1, std::memory_order_relaxed))
{
}

Object::~Object() = default;

}  // namespace engine
