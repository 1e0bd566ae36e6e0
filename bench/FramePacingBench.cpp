// How evenly the window's pacer holds 60 Hz: 900 frames of fixed work (8 ms,
// every 20th 18 ms, over its budget), paced by FramePacer, with the last
// 2 ms of each wait spun (as the window does), yielded, or slept. Wall-clock
// figures that show the machine's load: run the variants side by side
// (`--benchmark_filter=FramePacing/0` in one shell, `/1` in another) to compare.
// Counters: fps, p99_ms, over_18ms (frames from start to start).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "frontend/FramePacer.h"

namespace {

double now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

void work(double seconds) {
    const double end = now() + seconds;
    while (now() < end) {
    }
}

/// Arg 0: spin through the last part of the wait; 1: yield; 2: sleep it too.
void BM_FramePacing(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    const kb::frontend::WaitClock clock{
        now, [](double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); },
        [mode] {
            if (mode == 1) std::this_thread::yield();
            if (mode == 2) std::this_thread::sleep_for(std::chrono::microseconds(100));
        }};
    std::vector<double> frames;
    for (auto _ : state) {
        kb::frontend::FramePacer pacer;
        double last = now();
        for (int i = 0; i < 900; ++i) {
            const double start = now();
            if (i > 0) frames.push_back(start - last);
            last = start;
            work(i % 20 == 7 ? 0.018 : 0.008);
            const double ended = now();
            const double wait = pacer.waitAfterFrame(ended, 1.0 / 60);
            if (wait > 0) kb::frontend::waitUntil(ended + wait, clock);
        }
    }
    if (frames.empty()) return;
    double total = 0;
    int over = 0;
    for (double f : frames) {
        total += f;
        over += f > 0.018;
    }
    std::sort(frames.begin(), frames.end());
    state.counters["fps"] = frames.size() / total;
    state.counters["p99_ms"] = frames[frames.size() * 99 / 100] * 1000.0;
    state.counters["over_18ms"] = over;
}
BENCHMARK(BM_FramePacing)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
