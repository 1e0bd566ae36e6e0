/*
 * Picks a road surface at start and alternates rain and clear weather with a repeating sequence. A
 * delayed call by name starts the sequence, which reads the rain flag on each pass and calls the
 * opposite change. Both changes set the same group of things: windscreen, light, particles, sky
 * and shadow distance. They can also be called by name, and since they set the flag, the next pass
 * reverses whatever was set last.
 */
#include "world/TimeLineController.h"

#include "level/GameplayController.h"
#include "level/InnerCamera.h"
#include "platform/core/Runtime.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/sky/TimeOfDaySky.h"

namespace kerbside {

namespace {

constexpr float kRainShadowDistance = 0.f;
constexpr float kClearShadowDistance = 120.f;

void setRainActive(const kb::Handle<kb::GameObject>& object, bool on) {
    if (auto* o = object.get()) o->setActive(on);
}

}  // namespace

const kb::OperationTable& TimeLineController::operations() const {
    static const auto table = kb::OperationTable::of<TimeLineController>({
        {"ChangeRoadMaterial", &TimeLineController::ChangeRoadMaterial},
        {"_Rainy", &TimeLineController::_Rainy},
        {"StartRain", &TimeLineController::StartRain},
        {"StopRain", &TimeLineController::StopRain},
    });
    return table;
}

void TimeLineController::onStart() {
    invoke("_Rainy", kFirstRain);
    ChangeRoadMaterial();
    gpController = GameplayController::inScene(runtime());
}

// The material is drawn once, before the loop, so all roads match. Only the first material slot is
// replaced; a renderer without slots gets one, and further slots stay as they are.
void TimeLineController::ChangeRoadMaterial() {
    if (RoadMat.empty()) return;
    const kb::MaterialPtr& chosen = RoadMat[runtime().random().range(0, static_cast<int>(RoadMat.size()))];
    for (auto& handle : road) {
        kb::MeshRenderer* renderer = handle.get();
        if (!renderer) continue;
        if (renderer->materials.empty())
            renderer->materials.push_back(chosen);
        else
            renderer->materials.front() = chosen;
    }
}

void TimeLineController::_Rainy() { startSequence("_RainFall", RainFall()); }

// The change comes before the wait, so rain starts as soon as the sequence does if the flag is
// still false.
kb::Sequence TimeLineController::RainFall() {
    for (;;) {
        if (isRaining)
            StopRain();
        else
            StartRain();
        co_await kb::waitSeconds(kRainPeriod);
    }
}

// The bus is looked up at each change, so the one in use at that moment is affected. A missing
// controller, bus or inner camera skips only the windscreen; the rest of the weather still
// changes.
void TimeLineController::showRainWindow(bool on) {
    auto* gc = gpController.get();
    kb::GameObject* bus = gc ? gc->currentVehicle.get() : nullptr;
    auto* inner = bus ? bus->getComponentInChildren<InnerCamera>(true) : nullptr;
    if (inner) setRainActive(inner->RainWindow, on);
}

void TimeLineController::StartRain() {
    showRainWindow(true);
    setRainActive(RainyLight, true);
    setRainActive(RainParticles, true);
    if (auto* sky = time.get()) {
        sky->atmosphereFogginess = 0.5f;
        sky->cloudBrightness = 0.5f;
    }
    isRaining = true;
    runtime().get<kb::RenderSettings>().shadowDistance = kRainShadowDistance;
}

// Writes fixed clear-weather values, not the ones found before the rain, so a different haze,
// cloud or shadow setting is replaced.
void TimeLineController::StopRain() {
    showRainWindow(false);
    setRainActive(RainyLight, false);
    setRainActive(RainParticles, false);
    if (auto* sky = time.get()) {
        sky->atmosphereFogginess = 0.f;
        sky->cloudBrightness = 1.f;
    }
    isRaining = false;
    runtime().get<kb::RenderSettings>().shadowDistance = kClearShadowDistance;
}

}  // namespace kerbside
