// Frames per second of the window at 1280x720 with a street of about 2,000
// renderers (buildings, road pieces, kerbs, trees, lamps, bollards, passengers,
// a bus)
// and a HUD. Run under Xvfb (Mesa's software renderer):
//   SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" ./bench/kb_frontend_bench
// Counters: fps (frames per second of wall time), median_ms (median frame).

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "frontend/WindowApp.h"
#include "platform/ui/EventSystem.h"
#if KB_BENCH_WITH_CONTENT
#include "content/ContentRegistry.h"
#endif
#include "frontend/gl/GpuCache.h"
#include "frontend/render/FrameRenderer.h"
#include "frontend/render/ParticleRenderer.h"
#include "frontend/render/SceneGather.h"
#include "frontend/ui/UiDrawList.h"
#include "platform/app/Application.h"
#include "platform/app/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

namespace prim = kb::primitives;
namespace tex = kb::textures;

kb::MaterialPtr material(const char* name, kb::Color c, kb::TexturePtr t = nullptr) {
    auto m = std::make_shared<kb::Material>(name, c);
    m->mainTexture = std::move(t);
    return m;
}

/// A street scene of about 2,000 renderers in a grid of blocks.
int buildCity(kb::Runtime& rt) {
    kb::Runtime::BuildScope scope(rt);
    int renderers = 0;
    auto add = [&](const char* name, kb::MeshPtr mesh, kb::MaterialPtr mat, kb::Vec3 pos, kb::Vec3 euler = {}) {
        auto& go = rt.createObject(name);
        go.transform().setPosition(pos);
        go.transform().setEulerAngles(euler);
        go.addComponent<kb::MeshRenderer>(std::move(mesh), std::move(mat));
        ++renderers;
        return &go;
    };
    auto& cam = rt.createObject("Camera").addComponent<kb::Camera>();
    cam.transform().setPosition({0, 4, -12});
    cam.transform().lookAt({0, 2, 20});
    rt.createObject("Sun").addComponent<kb::Light>().transform().setEulerAngles({50, -30, 0});
    auto& settings = rt.get<kb::RenderSettings>();
    settings.fog = true;
    settings.fogStart = 80;
    settings.fogEnd = 300;

    auto box = prim::box();
    auto kerb = prim::box({0.3f, 0.2f, 10.f});
    auto trunk = prim::cylinder(0.15f, 2.f, 8);
    auto crown = prim::sphere(1.2f, 12, 8);
    auto person = prim::capsule(0.3f, 1.7f, 10, 4);
    auto lamp = prim::cylinder(0.08f, 5.f, 6);
    auto bollard = prim::cylinder(0.12f, 0.9f, 8);
    auto brick = material("Brick", kb::Color::white(),
                          tex::brickFacade(kb::Color::rgb8(150, 70, 50), kb::Color::rgb8(200, 200, 190),
                                           kb::Color::rgb8(60, 90, 120)));
    auto office = material("Office", kb::Color::white(),
                           tex::windowFacade(kb::Color::rgb8(60, 60, 70), kb::Color::rgb8(90, 130, 170)));
    auto asphalt = material("Road", kb::Color::white(), tex::road());
    auto grey = material("Kerb", kb::Color::rgb8(170, 170, 165));
    auto bark = material("Bark", kb::Color::rgb8(90, 60, 40));
    auto leaves = material("Leaves", kb::Color::rgb8(60, 130, 60));
    auto shirt = material("Shirt", kb::Color::rgb8(200, 80, 60));
    auto yellow = material("Bollard", kb::Color::rgb8(230, 190, 30));
    add("Ground", prim::plane({600, 600}, 8), material("Grass", kb::Color::rgb8(90, 140, 70)), {0, -0.01f, 0});
    auto roadPiece = prim::roadStrip({{0, 0, 0}, {0, 0, 10}}, 8.f, 10.f);

    for (int bx = -4; bx <= 4; ++bx)
        for (int bz = 0; bz < 10; ++bz) {
            float x = bx * 30.f, z = bz * 30.f;
            // Road pieces along each block and kerbs on both sides.
            for (int s = 0; s < 3; ++s) {
                add("Road", roadPiece, asphalt, {x, 0.01f, z + s * 10.f});
                add("Kerb", kerb, grey, {x - 4.2f, 0.1f, z + s * 10.f + 5});
                add("Kerb", kerb, grey, {x + 4.2f, 0.1f, z + s * 10.f + 5});
            }
            // Two buildings, a tree, a lamp and a few people per block.
            for (int side : {-1, 1}) {
                float h = 8.f + static_cast<float>((bx * 7 + bz * 3 + side + 20) % 5) * 4.f;
                auto* b = add("Building", box, (bx + bz + side) % 2 ? brick : office, {x + side * 12.f, h * 0.5f, z + 12});
                b->transform().setLocalScale({10, h, 14});
                add("Trunk", trunk, bark, {x + side * 5.5f, 1, z + 4});
                add("Crown", crown, leaves, {x + side * 5.5f, 2.8f, z + 4});
                add("Lamp", lamp, grey, {x + side * 4.8f, 2.5f, z + 20});
                add("Passenger", person, shirt, {x + side * 5.f, 0.85f, z + 8});
                for (int b = 0; b < 2; ++b) add("Bollard", bollard, yellow, {x + side * 4.6f, 0.45f, z + 24 + b * 1.5f});
            }
        }
    add("Bus", prim::box({2.5f, 3, 12}), material("Livery", kb::Color::white(),
                                                  tex::livery(tex::LiveryPattern::Band, kb::Color::rgb8(240, 240, 235),
                                                              kb::Color::rgb8(20, 90, 180))),
        {1.5f, 1.6f, 6});

    auto& hud = rt.createObject("HUD");
    hud.addComponent<kb::RectTransform>();
    hud.addComponent<kb::Canvas>();
    for (int i = 0; i < 8; ++i) {
        auto& label = rt.createObject("Label", &hud.transform());
        auto& r = label.addComponent<kb::RectTransform>();
        r.anchorMin = r.anchorMax = {0, 1};
        r.pivot = {0, 1};
        r.anchoredPosition = {20.f + (i % 4) * 300.f, -20.f - (i / 4) * 60.f};
        r.sizeDelta = {280, 50};
        label.addComponent<kb::Image>().color = kb::Color(0, 0, 0, 0.4f);
        auto& t = rt.createObject("Text", &label.transform());
        auto& tr = t.addComponent<kb::RectTransform>();
        tr.stretch();
        t.addComponent<kb::Text>("Coins 1250  01:30").fontSize = 28;
    }
    return renderers;
}

/// A window and context of its own, so each benchmark times only its frames.
struct BenchWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool open(int w, int h) {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window = SDL_CreateWindow("bench", 0, 0, w, h, SDL_WINDOW_OPENGL);
        if (!window) return false;
        context = SDL_GL_CreateContext(window);
        if (context) SDL_GL_SetSwapInterval(0);
        return context != nullptr;
    }
    ~BenchWindow() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

void reportFrames(benchmark::State& state, std::vector<double>& frameSeconds, int renderers) {
    if (frameSeconds.empty()) return;
    double total = 0;
    for (double s : frameSeconds) total += s;
    std::nth_element(frameSeconds.begin(), frameSeconds.begin() + frameSeconds.size() / 2, frameSeconds.end());
    state.counters["fps"] = frameSeconds.size() / total;
    state.counters["median_ms"] = frameSeconds[frameSeconds.size() / 2] * 1000.0;
    state.counters["renderers"] = renderers;
}

/// What every drawing benchmark sets up: a window of its own, a runtime with
/// a 1280x720 screen and a renderer with its shaders built (members end in
/// reverse order: the renderer's GL objects go before the context).
struct DrawBench {
    BenchWindow win;
    kb::Runtime rt;
    kb::frontend::FrameRenderer renderer;

    /// False, with the benchmark skipped and the reason given, when there is no window or a shader fails.
    bool open(benchmark::State& state) {
        if (!win.open(1280, 720)) {
            state.SkipWithError("no window (run under xvfb-run)");
            return false;
        }
        auto& screen = rt.get<kb::Screen>();
        screen.width = 1280;
        screen.height = 720;
        std::string error;
        if (!renderer.init(error)) {
            state.SkipWithError(error.c_str());
            return false;
        }
        return true;
    }
};

/// Times each benchmark iteration's frame (advance, draw, swap) after three
/// untimed frames that take the uploads and first-use compilation.
std::vector<double> timeFrames(benchmark::State& state, kb::Runtime& rt, kb::frontend::FrameRenderer& renderer,
                               BenchWindow& win) {
    for (int i = 0; i < 3; ++i) {
        rt.advanceFrame(1.0 / 60);
        renderer.render(rt, 1280, 720, 0);
        SDL_GL_SwapWindow(win.window);
    }
    std::vector<double> frames;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        rt.advanceFrame(1.0 / 60);
        renderer.render(rt, 1280, 720, 0);
        SDL_GL_SwapWindow(win.window);
        frames.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return frames;
}

/// One frame: advance the runtime, draw the world and HUD, swap.
void BM_Frame1280x720City(benchmark::State& state) {
    DrawBench bench;
    if (!bench.open(state)) return;
    const int renderers = buildCity(bench.rt);
    std::vector<double> frames = timeFrames(state, bench.rt, bench.renderer, bench.win);
    reportFrames(state, frames, renderers);
    state.counters["drawn"] = bench.renderer.worldStats().drawn;
    state.counters["draw_calls"] = bench.renderer.worldStats().drawCalls;
    state.counters["cameras"] = bench.renderer.worldStats().cameras;
}
BENCHMARK(BM_Frame1280x720City)->Unit(benchmark::kMillisecond)->MinTime(3.0);

/// The whole window loop as the game runs it (events, audio, pacing off).
void BM_WindowLoop1280x720City(benchmark::State& state) {
    for (auto _ : state) {
        kb::Runtime rt;
        int renderers = buildCity(rt);
        kb::WindowOptions options;
        options.frames = 300;
        options.pace = false;
        options.vsync = false;
        kb::WindowApp app(options);
        if (app.run(rt) != 0) {
            state.SkipWithError("no window (run under xvfb-run)");
            return;
        }
        state.counters["fps"] = app.stats().frames / app.stats().seconds;
        state.counters["median_ms"] = app.stats().medianFrameMs;
        state.counters["renderers"] = renderers;
    }
}
BENCHMARK(BM_WindowLoop1280x720City)->Unit(benchmark::kMillisecond)->Iterations(1);

#if KB_BENCH_WITH_CONTENT
/// Presses the mission dialog's confirm button once it is up (false if it never came).
bool confirmMission(kb::Runtime& rt) {
    for (int i = 0; i < 600; ++i) {
        rt.advanceFrame(1.0 / 60);
        if (kb::GameObject* button = rt.find("ConfirmButton"))
            if (rt.get<kb::EventSystem>().click(*button)) return true;
    }
    return false;
}

/// Opens the game's gameplay scene (level 0) and confirms its mission; false,
/// with the benchmark skipped, when the mission dialog never came up.
bool openGameplayLevel0(benchmark::State& state, kb::Runtime& rt) {
    content::registerAll(rt);
    rt.openScene(kerbside::scenes::Gameplay);
    if (confirmMission(rt)) return true;
    state.SkipWithError("the mission dialog never came up");
    return false;
}

/// What the frontend reads from the runtime each frame of level 0 (cameras,
/// renderers, lights, particles, the HUD's draw list), on the CPU only.
void BM_SceneReadGameplayLevel0(benchmark::State& state) {
    kb::Runtime rt;
    auto& screen = rt.get<kb::Screen>();
    screen.width = 1280;
    screen.height = 720;
    if (!openGameplayLevel0(state, rt)) return;
    rt.advanceFrame(1.0 / 60);
    kb::frontend::FontAtlas font;
    kb::frontend::UiDrawList list(font);
    for (auto _ : state) {
        benchmark::DoNotOptimize(kb::frontend::camerasInDrawOrder(rt));
        benchmark::DoNotOptimize(kb::frontend::gatherRenderers(rt));
        benchmark::DoNotOptimize(kb::frontend::gatherLighting(rt));
        benchmark::DoNotOptimize(kb::frontend::buildParticleQuads(rt, {1, 0, 0}, {0, 1, 0}));
        benchmark::DoNotOptimize(list.build(rt, 1280, 720, 0));
    }
    state.counters["components"] = static_cast<double>(rt.findObjectsOfType<kb::Component>(true).size());
}
BENCHMARK(BM_SceneReadGameplayLevel0)->Unit(benchmark::kMicrosecond);

/// The game's own gameplay scene, level 0, after the mission is confirmed.
void BM_FrameGameplayLevel0(benchmark::State& state) {
    DrawBench bench;
    if (!bench.open(state) || !openGameplayLevel0(state, bench.rt)) return;
    std::vector<double> frames = timeFrames(state, bench.rt, bench.renderer, bench.win);
    int renderers = static_cast<int>(bench.rt.findObjectsOfType<kb::MeshRenderer>().size());
    reportFrames(state, frames, renderers);
    state.counters["drawn"] = bench.renderer.worldStats().drawn;
    state.counters["draw_calls"] = bench.renderer.worldStats().drawCalls;
    state.counters["cameras"] = bench.renderer.worldStats().cameras;
}
BENCHMARK(BM_FrameGameplayLevel0)->Unit(benchmark::kMillisecond)->MinTime(3.0);

/// The same frame at a graphics-quality level (the argument): 1 ("Low") draws
/// no contact shadows, 3 ("High", the default) does, so one run gives their ratio.
void BM_FrameGameplayLevel0AtQuality(benchmark::State& state) {
    DrawBench bench;
    if (!bench.open(state)) return;
    bench.rt.get<kb::Application>().setQualityLevel(static_cast<int>(state.range(0)));
    if (!openGameplayLevel0(state, bench.rt)) return;
    std::vector<double> frames = timeFrames(state, bench.rt, bench.renderer, bench.win);
    reportFrames(state, frames, static_cast<int>(bench.rt.findObjectsOfType<kb::MeshRenderer>().size()));
    state.counters["draw_calls"] = bench.renderer.worldStats().drawCalls;
}
BENCHMARK(BM_FrameGameplayLevel0AtQuality)->Arg(1)->Arg(3)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->MinTime(3.0);
#endif

/// Building the HUD's triangles on the CPU.
void BM_UiDrawList(benchmark::State& state) {
    kb::Runtime rt;
    buildCity(rt);
    kb::frontend::FontAtlas font;
    kb::frontend::UiDrawList list(font);
    for (auto _ : state) benchmark::DoNotOptimize(list.build(rt, 1280, 720, 0));
}
BENCHMARK(BM_UiDrawList);

/// A glyph added to the window's 512x512 font atlas and sent to the GPU
/// (rasterising included): Arg 1 sends the glyph's rows, as the game does;
/// Arg 0 the whole image, as an edit that was not noted row by row does.
void BM_FontAtlasGlyphUpload(benchmark::State& state) {
    BenchWindow win;
    if (!win.open(64, 64)) {
        state.SkipWithError("no window (run under xvfb-run)");
        return;
    }
    const bool rowsOnly = state.range(0) != 0;
    kb::frontend::GpuCache cache;
    std::unique_ptr<kb::frontend::FontAtlas> font;
    int next = 0;
    for (auto _ : state) {
        // Every iteration a glyph not yet in the atlas: letters and figures
        // at sizes 12 to 40 px, in a fresh atlas every 150 glyphs (before it fills).
        if (next % 150 == 0) {
            state.PauseTiming();
            font = std::make_unique<kb::frontend::FontAtlas>(kb::frontend::gameFontPath(false),
                                                             kb::frontend::gameFontPath(true), 512);
            cache.texture(font->texture());
            glFinish();
            state.ResumeTiming();
        }
        const char32_t cp = U'0' + static_cast<char32_t>(next % 75);
        const int size = 12 + (next / 75) % 29;
        ++next;
        font->glyph(false, size, cp);
        if (!rowsOnly) ++font->texture()->version;
        cache.texture(font->texture());
        glFinish();
    }
    state.counters["row_uploads"] = cache.textureRowUploads();
    state.counters["whole_uploads"] = cache.textureUploads();
}
BENCHMARK(BM_FontAtlasGlyphUpload)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
