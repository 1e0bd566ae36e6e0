// Costs of the engine core: a frame of per-frame hooks, and a delayed call
// from scheduling to firing.

#include <benchmark/benchmark.h>

#include "platform/core/Runtime.h"

namespace {

struct Ticker : kb::Component {
    KB_COMPONENT(Ticker)
public:
    long long ticks = 0;
    const kb::OperationTable& operations() const override {
        static const auto table = kb::OperationTable::of<Ticker>({{"Tick", &Ticker::Tick}});
        return table;
    }
    void Tick() { ++ticks; }

protected:
    void onUpdate() override { ++ticks; }
};

// One frame with n components that each have a per-frame hook (no fixed step
// falls due: the frame is shorter than 0.02 s). Reported per component call.
void BM_FrameOfUpdates(benchmark::State& state) {
    kb::Runtime rt;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) rt.createObject("T").addComponent<Ticker>();
    rt.advanceFrame(0.001);
    for (auto _ : state) rt.advanceFrame(0.001);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations() * n), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOfUpdates)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Schedules a delayed call by name and advances one frame in which it fires.
void BM_DelayedCallScheduledAndFired(benchmark::State& state) {
    kb::Runtime rt;
    auto& t = rt.createObject("T").addComponent<Ticker>();
    t.setEnabled(false);  // only the delayed call counts
    rt.advanceFrame(0.001);
    for (auto _ : state) {
        t.invoke("Tick", 0.0);
        rt.advanceFrame(0.001);
    }
    if (t.ticks != static_cast<long long>(state.iterations())) state.SkipWithError("a delayed call did not fire");
}
BENCHMARK(BM_DelayedCallScheduledAndFired);

}  // namespace
