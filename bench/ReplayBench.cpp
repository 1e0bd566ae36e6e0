// Replays headless against the autoplay driver on the same level: the driver
// plays level 0 while it is recorded (as every run of the game records
// itself), then the replay is read, checked and played back without the
// driver, comparing every frame. Goal: the replay at least as fast as the
// driver (counter replay_vs_autoplay >= 1: how many times faster it is).

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <unistd.h>

#include "apps/kerbside/ReplayFile.h"
#include "apps/kerbside/ReplayPlayer.h"
#include "apps/kerbside/ReplayRecorder.h"
#include "autoplay/Autoplay.h"
#include "content/ContentPaths.h"
#include "content/ContentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace kerbside::replay;

double seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

void ReplayAgainstAutoplay(benchmark::State& state) {
    kb::Log::setQuiet(true);
    const auto file = std::filesystem::temp_directory_path() / ("kerbside-bench-" + std::to_string(::getpid()) + ".kbreplay");
    const uint64_t contentId = contentIdentity(content::dataDir());
    double driverSeconds = 0, replaySeconds = 0;
    long long frames = 0;
    for (auto _ : state) {
        // The driver, recorded.
        Clock::time_point start = Clock::now();
        {
            kb::Runtime rt;
            rt.setStore(kb::PreferenceStore::openInMemory());
            rt.random().setSeed(7);
            content::registerAll(rt);
            ReplayRecorder recorder(rt);
            std::string error;
            if (!recorder.start(file, contentId, error)) {
                state.SkipWithError(error.c_str());
                break;
            }
            autoplay::AutoplayOptions options;
            options.onChooseLevel = [&](int level, const std::string& scene) {
                recorder.command({Command::Kind::ChooseLevel, level, scene});
            };
            if (!autoplay::playLevel(rt, 0, options).completed) {
                state.SkipWithError("the driver did not complete level 0");
                break;
            }
            recorder.finish("done");
        }
        driverSeconds += seconds(start);

        // The replay, read, checked and played frame by frame.
        start = Clock::now();
        std::string error;
        auto replay = readReplay(file, error);
        auto player = replay ? ReplayPlayer::create(std::move(*replay), error) : nullptr;
        if (!player) {
            state.SkipWithError(error.c_str());
            break;
        }
        while (player->step()) {
        }
        if (player->divergedAt() || !player->compareEnding().empty()) {
            state.SkipWithError("the replay did not play as recorded");
            break;
        }
        replaySeconds += seconds(start);
        frames += static_cast<long long>(player->frameCount());
    }
    std::filesystem::remove(file);
    if (replaySeconds > 0) {
        state.counters["replay_vs_autoplay"] = driverSeconds / replaySeconds;
        state.counters["replay_frames_per_s"] = static_cast<double>(frames) / replaySeconds;
        state.counters["autoplay_frames_per_s"] = static_cast<double>(frames) / driverSeconds;
    }
    kb::Log::setQuiet(false);
}
BENCHMARK(ReplayAgainstAutoplay)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
