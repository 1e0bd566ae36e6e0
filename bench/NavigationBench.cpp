// The walking mesh: building the city's (the build bakes it), reading the
// baked file (once per run; every gameplay scene copies it), copying it into a scene, and a frame (one physics step) of a
// crowd of 12 passengers walking through a parked bus's door and back.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "content/ContentPaths.h"
#include "content/buses/BusCatalogue.h"
#include "content/buses/BusTemplates.h"
#include "content/world/CityMap.h"
#include "content/world/CityNavigation.h"
#include "content/world/RoadLayout.h"
#include "platform/core/Runtime.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/NavMeshFile.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

void BM_BuildCityNavMesh(benchmark::State& state) {
    content::CityMap city = content::loadCityMap(content::dataDir() / "city.json");
    content::RoadLayout layout(city);
    const kb::NavGeometry geometry = content::cityWalkGeometry(city, layout);
    std::shared_ptr<const kb::NavMeshData> data;
    for (auto _ : state) data = kb::NavMeshData::build(geometry);
    state.counters["triangles"] = geometry.triangleCount();
    state.counters["tiles"] = data->builtTiles();
    state.counters["polygons"] = data->polygonCount();
}
BENCHMARK(BM_BuildCityNavMesh)->Unit(benchmark::kMillisecond);

// What a run does instead: the city's key, and the tiles and geometry read
// from the file the build baked (compare with the build above).
void BM_ReadBakedCityNavMesh(benchmark::State& state) {
    content::CityMap city = content::loadCityMap(content::dataDir() / "city.json");
    const auto file = content::bakedFile(content::kCityNavMeshFile);
    std::shared_ptr<const kb::NavMeshData> data;
    for (auto _ : state) {
        data = kb::NavMeshFile::read(file, content::cityWalkKey(city));
        if (!data) {
            state.SkipWithError("the baked walking mesh cannot be read");
            return;
        }
    }
    state.counters["tiles"] = data->builtTiles();
}
BENCHMARK(BM_ReadBakedCityNavMesh)->Unit(benchmark::kMillisecond);

// The check a run made before the file carried the city's key: the city's
// walkable geometry made again and the file read against it.
void BM_ReadBakedCityNavMeshByGeometry(benchmark::State& state) {
    content::CityMap city = content::loadCityMap(content::dataDir() / "city.json");
    const auto file = content::bakedFile(content::kCityNavMeshFile);
    std::shared_ptr<const kb::NavMeshData> data;
    for (auto _ : state) {
        const content::RoadLayout layout(city);
        data = kb::NavMeshFile::read(file, content::cityWalkGeometry(city, layout));
        if (!data) {
            state.SkipWithError("the baked walking mesh cannot be read");
            return;
        }
    }
}
BENCHMARK(BM_ReadBakedCityNavMeshByGeometry)->Unit(benchmark::kMillisecond);

void BM_CopyCityNavMeshIntoAScene(benchmark::State& state) {
    auto data = content::cityNavMesh(content::loadCityMap(content::dataDir() / "city.json"));
    for (auto _ : state) {
        kb::NavMesh mesh(data);
        benchmark::DoNotOptimize(mesh.valid());
    }
}
BENCHMARK(BM_CopyCityNavMeshIntoAScene)->Unit(benchmark::kMillisecond);

// Walks its agent between a spot on the pavement and a seat in the bus, for ever.
struct Commuter : kb::Component {
    KB_COMPONENT(Commuter)
public:
    kb::Vec3 home{0}, seat{0};
    int trips = 0;

protected:
    void onFixedUpdate() override {
        auto* agent = gameObject().getComponent<kb::NavAgent>();
        if (agent->hasPath() && agent->remainingDistance() > 0.3f) return;
        toSeat_ = !toSeat_;
        agent->setDestination(toSeat_ ? seat : home);
        ++trips;
    }

private:
    bool toSeat_ = false;
};

// The city's walking mesh in the runtime and the first shipped bus, held
// still (kinematic) wherever a benchmark puts it.
kb::GameObject* kinematicBusOnCityMesh(kb::Runtime& rt, const content::CityMap& city) {
    rt.get<kb::NavigationWorld>().setMesh(content::cityNavMesh(city));
    kb::Runtime::BuildScope scope(rt);
    kb::GameObject* bus = content::buildBus(rt, content::shippedBuses().at(0)).root.get();
    bus->getComponent<kb::Rigidbody>()->setKinematic(true);
    return bus;
}

// A bus parked at Market Street with its cut in the city's mesh, and twelve
// people walking in through its door to their seats and back out.
void BM_FrameWithTwelveWalkers(benchmark::State& state) {
    kb::Runtime rt;
    content::CityMap city = content::loadCityMap(content::dataDir() / "city.json");
    const content::StopSite& stop = *city.stop("Market Street");
    kb::GameObject* bus = kinematicBusOnCityMesh(rt, city);
    bus->transform().setPositionAndRotation(stop.bayCentre + kb::Vec3(0, 0.05f, 0), kb::eulerToQuat({0, stop.heading, 0}));
    bus->getComponent<kb::NavObstacle>()->place();
    const float h = stop.heading * kb::kDegToRad;
    const kb::Vec3 along{std::sin(h), 0, std::cos(h)}, away{std::cos(h), 0, -std::sin(h)};
    std::vector<Commuter*> people;
    for (int i = 0; i < 12; ++i) {
        kb::GameObject& person = rt.createObject("Person");
        person.transform().setPosition(stop.waitingPoint + along * ((i % 6 - 2.5f) * 1.1f) + away * ((i / 6) * 0.9f));
        auto& agent = person.addComponent<kb::NavAgent>();
        agent.speed = 1.4f;
        auto& walk = person.addComponent<Commuter>();
        walk.home = person.transform().position();
        walk.seat = bus->transform().transformPoint(kb::Vec3((i % 4 < 2 ? -1.f : 1.f) * (0.4f + 0.5f * (i % 2)), 0.9f,
                                                             3.4f - (i / 4) * 2.f));
        people.push_back(&walk);
    }
    rt.advanceSeconds(5, 1.0 / 60);  // everyone under way
    for (auto _ : state) rt.advanceFrame(1.0 / 60);
    int trips = 0;
    for (auto* p : people) trips += p->trips;
    state.counters["walkers on the mesh"] = rt.get<kb::NavigationWorld>().agentsOnMesh();
    state.counters["trips"] = trips;
}
BENCHMARK(BM_FrameWithTwelveWalkers)->Unit(benchmark::kMicrosecond);

// What a stop costs the walking mesh: the parked bus cut into the city's mesh
// at Market Street (tiles rebuilt under it, door link added) and lifted again.
// First visits: each time the bus stands a tenth of a millimetre further on,
// so no cut is one the run has made before. Again: the same cut each time,
// as when a level is played again (its tiles are kept from the first).
void carveAtMarketStreet(benchmark::State& state, bool sameCutEachTime) {
    kb::Runtime rt;
    content::CityMap city = content::loadCityMap(content::dataDir() / "city.json");
    const content::StopSite& stop = *city.stop("Market Street");
    kb::GameObject* bus = kinematicBusOnCityMesh(rt, city);
    auto* obstacle = bus->getComponent<kb::NavObstacle>();
    const kb::NavMesh& mesh = *rt.get<kb::NavigationWorld>().mesh();
    const std::uint64_t before = mesh.tilesRebuilt();
    int visit = 0;
    for (auto _ : state) {
        const float nudge = sameCutEachTime ? 0.f : 1e-4f * static_cast<float>(visit++ % 2000);
        bus->transform().setPositionAndRotation(stop.bayCentre + kb::Vec3(0, 0.05f, nudge),
                                                kb::eulerToQuat({0, stop.heading, 0}));
        obstacle->place();
        obstacle->lift();
    }
    state.counters["tiles rebuilt per stop"] =
        static_cast<double>(mesh.tilesRebuilt() - before) / static_cast<double>(state.iterations());
}
void BM_CarveParkedBusAndLift(benchmark::State& state) { carveAtMarketStreet(state, false); }
BENCHMARK(BM_CarveParkedBusAndLift)->Unit(benchmark::kMillisecond);
void BM_CarveParkedBusAndLiftAgain(benchmark::State& state) { carveAtMarketStreet(state, true); }
BENCHMARK(BM_CarveParkedBusAndLiftAgain)->Unit(benchmark::kMicrosecond);

}  // namespace
