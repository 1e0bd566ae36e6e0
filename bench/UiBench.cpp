// Cost of the pointer's hit test, which runs every frame the mouse is over
// the window: a menu of buttons in panels on top of a world of other
// components, reported against a 60 fps frame budget.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace {

struct Prop : kb::Component {
    KB_COMPONENT(Prop)
};

/// worldObjects plain objects, and a canvas of panels x buttons (each with a label).
void buildScene(kb::Runtime& rt, int worldObjects, int panels, int buttonsPerPanel) {
    for (int i = 0; i < worldObjects; ++i) rt.createObject("Prop").addComponent<Prop>();
    kb::GameObject& root = rt.createObject("Canvas");
    root.addComponent<kb::RectTransform>();
    root.addComponent<kb::Canvas>();
    for (int p = 0; p < panels; ++p) {
        kb::GameObject& panel = rt.createObject("Panel" + std::to_string(p), &root.transform());
        panel.addComponent<kb::RectTransform>().stretch();
        panel.addComponent<kb::Image>().raycastTarget = p == 0;  // only the bottom panel catches the pointer
        for (int b = 0; b < buttonsPerPanel; ++b) {
            kb::GameObject& button = rt.createObject("Button", &panel.transform());
            auto& r = button.addComponent<kb::RectTransform>();
            r.anchorMin = r.anchorMax = r.pivot = {0, 0};
            r.anchoredPosition = {10.f + 60.f * (b % 20), 10.f + 60.f * (b / 20)};
            r.sizeDelta = {50, 50};
            button.addComponent<kb::Image>();
            button.addComponent<kb::Button>();
            kb::GameObject& label = rt.createObject("Label", &button.transform());
            label.addComponent<kb::RectTransform>().stretch();
            label.addComponent<kb::Text>("Go");
        }
    }
}

// One raycast at a point covered only by the bottom panel's background, so
// every element above it is tested and missed. The world's objects are not
// walked at all.
void BM_HitTest(benchmark::State& state) {
    kb::Runtime rt;
    buildScene(rt, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 100);
    auto& events = rt.get<kb::EventSystem>();
    const kb::Vec2 point{1270, 710};
    for (auto _ : state) benchmark::DoNotOptimize(events.raycast(point));
    state.counters["frame_budget_share"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * (1.0 / 60.0),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HitTest)->Args({2000, 1})->Args({2000, 5})->Unit(benchmark::kMicrosecond);

}  // namespace
