// Headless autoplay of whole levels: how many game seconds the game plays per
// wall second on one core (goal: at least 1,000), and what one frame of the
// gameplay scene costs while the bus is driving (goal: mean under 0.5 ms).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "app/PreferenceKeys.h"
#include "autoplay/Autoplay.h"
#include "content/ContentPaths.h"
#include "content/ContentRegistry.h"
#include "content/levels/LevelLoader.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"

namespace {

using Clock = std::chrono::steady_clock;

std::unique_ptr<kb::Runtime> gameRuntime() {
    auto rt = std::make_unique<kb::Runtime>();
    rt->setStore(kb::PreferenceStore::openInMemory());
    rt->store().setInt(kerbside::keys::TotalCoins, 1000);  // the long levels buy fuel at their pumps
    rt->random().setSeed(7);
    content::registerAll(*rt);
    return rt;
}

// The level with the longest drop leg, measured along its road.
int longestLevel() {
    auto city = content::loadCityMap(content::dataDir() / "city.json");
    auto levels = content::loadLevels(content::dataDir() / "levels.json", city);
    int best = 0;
    float bestLength = -1;
    for (size_t i = 0; i < levels.size(); ++i) {
        auto line = content::routeLine(city, levels[i].routeToDrop);
        float length = content::projectOnLine(line, city.stop(levels[i].drop.stop)->bayCentre).along;
        if (length > bestLength) bestLength = length, best = static_cast<int>(i);
    }
    return best;
}

// One whole level per iteration; counters: game seconds per wall second and
// the frame cost while driving (mean and worst).
void playWholeLevel(benchmark::State& state, int level) {
    kb::Log::setQuiet(true);
    auto rt = gameRuntime();
    double gameSeconds = 0, wallSeconds = 0, drivingFrameTotal = 0, drivingFrameWorst = 0;
    long long drivingFrames = 0;
    bool completed = true;
    for (auto _ : state) {
        bool driving = false;
        Clock::time_point last = Clock::now();
        autoplay::AutoplayOptions options;
        options.onStage = [&](const autoplay::StageLine& line) {
            driving = line.text.rfind("driving to", 0) == 0;
            if (line.text.rfind("stopped in", 0) == 0) driving = false;
        };
        options.onFrame = [&](kb::Runtime&) {
            Clock::time_point now = Clock::now();
            double ms = std::chrono::duration<double, std::milli>(now - last).count();
            last = now;
            if (driving) {
                drivingFrameTotal += ms;
                drivingFrameWorst = std::max(drivingFrameWorst, ms);
                ++drivingFrames;
            }
            return true;
        };
        Clock::time_point start = Clock::now();
        auto result = autoplay::playLevel(*rt, level, options);
        wallSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        gameSeconds += result.gameSeconds;
        completed = completed && result.completed;
        if (!result.completed) state.SkipWithError(("level not completed: " + result.stuck).c_str());
    }
    state.counters["game_s_per_wall_s"] = gameSeconds / std::max(wallSeconds, 1e-9);
    state.counters["driving_frame_mean_ms"] = drivingFrames ? drivingFrameTotal / drivingFrames : 0;
    state.counters["driving_frame_worst_ms"] = drivingFrameWorst;
    state.counters["game_s_per_run"] = gameSeconds / std::max<double>(1, static_cast<double>(state.iterations()));
    kb::Log::setQuiet(false);
}

void BM_AutoplayLevel0(benchmark::State& state) { playWholeLevel(state, 0); }
BENCHMARK(BM_AutoplayLevel0)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AutoplayLongestLevel(benchmark::State& state) { playWholeLevel(state, longestLevel()); }
BENCHMARK(BM_AutoplayLongestLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
