// Painting the cab's dial faces: both are painted when the gameplay scene's
// cockpit is first drawn, so their cost lands in the scene's first frames.

#include <benchmark/benchmark.h>

#include "content/buses/CockpitDialFace.h"

namespace {

void BM_PaintCockpitDialFace(benchmark::State& state) {
    const content::CockpitDialScale speed{140.f, 10.f, 40.f, 1.f};
    for (auto _ : state) {
        const kb::TexturePtr face = content::cockpitDialFace(speed, 256);
        benchmark::DoNotOptimize(face->pixels().data());
    }
}
BENCHMARK(BM_PaintCockpitDialFace)->Unit(benchmark::kMillisecond);

}  // namespace
