#pragma once
// Heap allocations made by this process since start; the benchmark binaries
// replace the global operator new to count them.
#include <cstdint>

namespace bench {
uint64_t AllocationCount();
}
