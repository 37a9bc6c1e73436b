// The cost of saving and reading one value of progress on the real store file:
// a put is a committed, synced transaction; a get is one indexed lookup.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <stdlib.h>
#include <string>

#include "alloc_counter.h"
#include "engine/platform/preference_store.h"
#include "game/progress/preference_base.h"

namespace {

// A store file in a fresh temporary folder, removed afterwards.
class BenchStore {
public:
    BenchStore()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zorbel-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) folder_ = pattern;
        engine::PreferenceStore::Open((folder_ / "prefs.sqlite3").string());
    }
    ~BenchStore()
    {
        engine::PreferenceStore::Close();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    bool OnDisk() const { return !engine::PreferenceStore::Current().IsInMemory(); }

private:
    std::filesystem::path folder_;
};

// Heap allocations through operator new per operation (SQLite's own malloc is not counted).
void ReportAllocations(benchmark::State& state, uint64_t allocationsBefore)
{
    const double operations = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["allocs_per_op"] = static_cast<double>(bench::AllocationCount() - allocationsBefore) / operations;
}

void BM_CommittedPutInt(benchmark::State& state)
{
    BenchStore store;
    if (!store.OnDisk()) state.SkipWithError("the store fell back to memory");
    int value = 0;
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) Zorbel::PreferenceBase::PutInt("ZorbelCoin", ++value);
    ReportAllocations(state, before);
}
BENCHMARK(BM_CommittedPutInt)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_GetInt(benchmark::State& state)
{
    BenchStore store;
    if (!store.OnDisk()) state.SkipWithError("the store fell back to memory");
    Zorbel::PreferenceBase::PutInt("ZorbelCoin", 125);
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(Zorbel::PreferenceBase::GetInt("ZorbelCoin", 0));
    ReportAllocations(state, before);
}
BENCHMARK(BM_GetInt)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
