// The cost of saving and reading progress on the real store file: a frame's
// puts are one committed, synced transaction; a get is one indexed lookup.
// The win frame's saves are measured both ways side by side: one durable
// transaction for the frame, and one for each value (as the store once did).
#include <algorithm>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <stdlib.h>
#include <string>

#include "alloc_counter.h"
#include "engine/platform/preference_store.h"
#include "game/progress/preference_base.h"
#include "game/progress/storage_zorbel.h"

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
    for (auto _ : state) {
        Zorbel::PreferenceBase::PutInt("ZorbelCoin", ++value);
        engine::PreferenceStore::CommitCurrent();
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_CommittedPutInt)->Unit(benchmark::kMicrosecond)->UseRealTime();

// What a won level saves in its frame: the running score, the next level, the
// win's coins and key progress.
void SaveAWin(int n, bool commitEach)
{
    auto value = [commitEach] {
        if (commitEach) engine::PreferenceStore::CommitCurrent();
    };
    Zorbel::StorageZorbel::SetScoreCurr(n);
    value();
    Zorbel::StorageZorbel::SetLevel(n % 1000);
    value();
    Zorbel::StorageZorbel::AddCoin(10);
    value();
    Zorbel::StorageZorbel::AddKeyProgress(20);
    value();
    Zorbel::StorageZorbel::SetScoreBest(n);
    engine::PreferenceStore::CommitCurrent();  // the end of the frame
}

void BM_WinFrameSave(benchmark::State& state)
{
    BenchStore store;
    if (!store.OnDisk()) state.SkipWithError("the store fell back to memory");
    const bool commitEach = state.range(0) != 0;
    state.SetLabel(commitEach ? "a transaction per value" : "one transaction per frame");
    int n = 0;
    for (auto _ : state) SaveAWin(++n, commitEach);
}
BENCHMARK(BM_WinFrameSave)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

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
