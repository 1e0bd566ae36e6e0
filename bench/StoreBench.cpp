// Preference store throughput: committed sets, skipped (unchanged) sets and gets.
// Each benchmark reports `x_goal`, its rate divided by the rate the engine budgets for.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PreferenceStore.h"

namespace {

constexpr double kCommittedSetGoal = 30'000.0;
constexpr double kUnchangedSetGoal = 5'000'000.0;

/// A file store in a private temp folder, removed afterwards.
class BenchStore {
public:
    BenchStore()
        : folder_(std::filesystem::temp_directory_path() / ("kerbside-store-bench-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(folder_);
        std::string error;
        if (!kb::ensureDataFolder(folder_, error)) kb::logError(error);
        store_ = kb::PreferenceStore::open(kb::preferenceFile(folder_));
    }
    ~BenchStore() {
        store_.reset();
        std::filesystem::remove_all(folder_);
    }
    kb::PreferenceStore& operator*() { return *store_; }

private:
    std::filesystem::path folder_;
    std::unique_ptr<kb::PreferenceStore> store_;
};

/// Wall-clock time of the timed loop, for the ratio to the budget (a committed set waits on I/O).
class LoopClock {
public:
    LoopClock() : start_(std::chrono::steady_clock::now()) {}
    /// Reports items per second and `x_goal`, the wall-clock rate divided by goal.
    void report(benchmark::State& state, double goal) const {
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        state.SetItemsProcessed(state.iterations());
        state.counters["x_goal"] = static_cast<double>(state.iterations()) / seconds / goal;
    }

private:
    std::chrono::steady_clock::time_point start_;
};

void BM_StoreSetIntChanged(benchmark::State& state) {
    BenchStore store;
    int32_t value = 0;
    LoopClock clock;
    for (auto _ : state) benchmark::DoNotOptimize((*store).setInt("TotalCoins", ++value));
    clock.report(state, kCommittedSetGoal);
}
BENCHMARK(BM_StoreSetIntChanged)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_StoreSetStringChanged(benchmark::State& state) {
    BenchStore store;
    int value = 0;
    LoopClock clock;
    for (auto _ : state)
        benchmark::DoNotOptimize((*store).setString("LastSavedTime", "2024-05-01 12:00:" + std::to_string(++value)));
    clock.report(state, kCommittedSetGoal);
}
BENCHMARK(BM_StoreSetStringChanged)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_StoreSetIntUnchanged(benchmark::State& state) {
    BenchStore store;
    (*store).setInt("TotalCoins", 42);
    LoopClock clock;
    for (auto _ : state) benchmark::DoNotOptimize((*store).setInt("TotalCoins", 42));
    clock.report(state, kUnchangedSetGoal);
}
BENCHMARK(BM_StoreSetIntUnchanged);

void BM_StoreSetFloatUnchanged(benchmark::State& state) {
    // The interface colour theme sets 16 such floats every frame.
    BenchStore store;
    (*store).setFloat("MainColorR", 0.25f);
    LoopClock clock;
    for (auto _ : state) benchmark::DoNotOptimize((*store).setFloat("MainColorR", 0.25f));
    clock.report(state, kUnchangedSetGoal);
}
BENCHMARK(BM_StoreSetFloatUnchanged);

void BM_StoreGetInt(benchmark::State& state) {
    BenchStore store;
    (*store).setInt("TotalCoins", 42);
    for (auto _ : state) benchmark::DoNotOptimize((*store).getInt("TotalCoins"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreGetInt);

void BM_StoreGetString(benchmark::State& state) {
    BenchStore store;
    (*store).setString("CompanyName", "Kerbside Coaches");
    for (auto _ : state) benchmark::DoNotOptimize((*store).getString("CompanyName"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreGetString);

void BM_StoreGetIntFirstRead(benchmark::State& state) {
    // A key's first get reads the database; later gets of it are cache hits.
    constexpr int kKeys = 200'000;
    BenchStore store;
    std::vector<std::string> keys;
    keys.reserve(kKeys);
    for (int n = 0; n < kKeys; ++n) keys.push_back("Product" + std::to_string(n));
    size_t next = 0;
    for (auto _ : state) benchmark::DoNotOptimize((*store).getInt(keys[next++]));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreGetIntFirstRead)->Iterations(200'000);

}  // namespace
