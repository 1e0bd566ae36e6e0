// The level core's costs: opening the gameplay scene (the city, every level,
// the bus, the interface) and one frame of it while the bus drives.

#include <benchmark/benchmark.h>

#include "content/ContentRegistry.h"
#include "level/GameplayController.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"

namespace {

// Opens the gameplay scene again and again: as a window run builds it, or as
// a headless run does (nothing that only draws is made).
void openGameplayScene(benchmark::State& state, bool presenting) {
    kb::Log::setQuiet(true);
    kb::Runtime rt;
    rt.setPresenting(presenting);
    content::registerAll(rt);
    for (auto _ : state) {
        rt.openScene(kerbside::scenes::Gameplay);
        benchmark::DoNotOptimize(rt.activeScene().objects().size());
    }
    state.counters["objects"] = static_cast<double>(rt.activeScene().objects().size());
}

void BM_OpenGameplayScene(benchmark::State& state) { openGameplayScene(state, true); }
BENCHMARK(BM_OpenGameplayScene)->Unit(benchmark::kMillisecond);

void BM_OpenGameplaySceneHeadless(benchmark::State& state) { openGameplayScene(state, false); }
BENCHMARK(BM_OpenGameplaySceneHeadless)->Unit(benchmark::kMillisecond);

void BM_GameplayFrameWhileDriving(benchmark::State& state) {
    kb::Log::setQuiet(true);
    kb::Runtime rt;
    content::registerAll(rt);
    rt.openScene(kerbside::scenes::Gameplay);
    rt.advanceSeconds(1.1);
    rt.findObjectOfType<kerbside::GameplayController>()->DestinationSelected_OkClick();
    rt.get<kb::Input>().setAxisOverride("Vertical", 0.4f);
    rt.advanceSeconds(2.0);
    for (auto _ : state) rt.advanceFrame(1.0 / 60.0);
}
BENCHMARK(BM_GameplayFrameWhileDriving)->Unit(benchmark::kMicrosecond);

}  // namespace
