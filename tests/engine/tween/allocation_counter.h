#pragma once
// Heap allocations made by this test binary so far (allocation_counter.cpp
// replaces the global operator new).
namespace tweentest {
long AllocationCount();
}
