// Painting the procedural textures that the gameplay scene's first frame
// draws: the interface's icons and the city's surfaces. Each is painted, then
// its pixels given back as after an upload, so every iteration paints again.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/render/ProceduralTextures.h"

namespace {

namespace tex = kb::textures;

void paintEach(benchmark::State& state, const std::vector<kb::TexturePtr>& textures) {
    for (auto _ : state)
        for (const kb::TexturePtr& t : textures) {
            benchmark::DoNotOptimize(t->pixels().data());
            t->releasePixels();
        }
}

void BM_PaintIcons(benchmark::State& state) {
    std::vector<kb::TexturePtr> icons;
    for (tex::Icon which : {tex::Icon::Arrow, tex::Icon::Hand, tex::Icon::Circle, tex::Icon::Ring, tex::Icon::Star,
                            tex::Icon::Cross, tex::Icon::StarOutline, tex::Icon::SteeringWheel, tex::Icon::Coin,
                            tex::Icon::Lock})
        icons.push_back(tex::icon(which, kb::Color::white(), 128));
    paintEach(state, icons);
}
BENCHMARK(BM_PaintIcons)->Unit(benchmark::kMillisecond);

void BM_PaintCitySurfaces(benchmark::State& state) {
    const kb::Color grey(0.3f, 0.31f, 0.33f);
    paintEach(state, {tex::asphalt(grey), tex::pavingSlabs(grey, kb::Color(0.2f, 0.2f, 0.2f)),
                      tex::bayLines(grey, kb::Color::white()), tex::road(), tex::noise(),
                      tex::brickFacade(kb::Color(0.6f, 0.3f, 0.2f), kb::Color(0.8f, 0.8f, 0.8f), grey),
                      tex::windowFacade(grey, kb::Color(0.3f, 0.5f, 0.7f))});
}
BENCHMARK(BM_PaintCitySurfaces)->Unit(benchmark::kMillisecond);

}  // namespace
