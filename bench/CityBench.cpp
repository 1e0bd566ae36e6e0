// The shared city: reading city.json (with the laid-out buildings and trees),
// building its objects, and what its static colliders add to one physics step
// of a bus driving down an avenue. Loading and building happen once per
// gameplay scene; the step happens fifty times a second.

#include <benchmark/benchmark.h>

#include "content/ContentPaths.h"
#include "content/buses/BusCatalogue.h"
#include "content/buses/BusTemplates.h"
#include "content/world/CityBuilder.h"
#include "content/world/CityMap.h"
#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/vehicle/VehicleController.h"

namespace {

void BM_LoadCityMap(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(content::loadCityMap(content::dataDir() / "city.json"));
}
BENCHMARK(BM_LoadCityMap)->Unit(benchmark::kMillisecond);

void BM_BuildCity(benchmark::State& state) {
    const content::CityMap city = content::loadCityMap(content::dataDir() / "city.json");
    size_t objects = 0;
    for (auto _ : state) {
        kb::Runtime rt;
        kb::GameObject& root = content::buildCity(rt, city);
        rt.get<kb::PhysicsWorld>().syncTransforms();
        objects = root.getComponentsInChildren<kb::Component>().size();
    }
    state.counters["components"] = double(objects);
}
BENCHMARK(BM_BuildCity)->Unit(benchmark::kMillisecond);

// One frame holding one 0.02 s step, with the bus rolling up Central Avenue at about 30 km/h.
void BM_PhysicsStepBusInCity(benchmark::State& state) {
    kb::Runtime rt;
    content::CityMap city = content::loadCityMap(content::dataDir() / "city.json");
    kb::VehicleController* bus = nullptr;
    {
        kb::Runtime::BuildScope scope(rt);
        rt.get<kb::PhysicsWorld>();
        content::buildCity(rt, city);
        kb::GameObject& root = *content::buildBus(rt, content::shippedBuses().at(0)).root;
        root.transform().setPosition({2.5f, 0.05f, -25});
        bus = root.getComponent<kb::VehicleController>();
    }
    rt.advanceSeconds(1.0);
    for (auto _ : state) {
        // Hold about 30 km/h and, near the end of the avenue, start again at its foot.
        bus->setThrottle(bus->forwardSpeedKmh() < 30.f ? 0.6f : 0.f);
        if (bus->transform().position().z > 150) bus->transform().setPosition({2.5f, 0.05f, -25});
        rt.advanceFrame(kb::Time::kFixedDeltaTime);  // one frame of one fixed step
    }
    state.counters["km/h"] = bus->forwardSpeedKmh();
}
BENCHMARK(BM_PhysicsStepBusInCity)->Unit(benchmark::kMicrosecond);

}  // namespace
