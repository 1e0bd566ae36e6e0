// The walking mesh: building the city's (once per run; every gameplay scene
// copies it), copying it into a scene, cutting a parked bus into it, and one
// physics step of a crowd of 12 passengers walking through a bus door.

#include <benchmark/benchmark.h>

#include "content/ContentPaths.h"
#include "content/world/CityMap.h"
#include "content/world/CityNavigation.h"
#include "content/world/RoadLayout.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshData.h"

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

void BM_CopyCityNavMeshIntoAScene(benchmark::State& state) {
    auto data = content::cityNavMesh(content::loadCityMap(content::dataDir() / "city.json"));
    for (auto _ : state) {
        kb::NavMesh mesh(data);
        benchmark::DoNotOptimize(mesh.valid());
    }
}
BENCHMARK(BM_CopyCityNavMeshIntoAScene)->Unit(benchmark::kMillisecond);

}  // namespace
