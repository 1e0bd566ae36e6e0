#include "content/world/CityNavigation.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>

#include "content/ContentError.h"
#include "content/ContentPaths.h"
#include "content/world/CityGround.h"
#include "content/world/RoadLayout.h"
#include "platform/navigation/NavMeshFile.h"

namespace content {
namespace {

// The crossing reaches this far under the pavement on either side, so the
// mesh joins it to the kerb without a gap.
constexpr float kCrossingOverlap = 0.6f;

void addPlanQuad(kb::NavGeometry& g, Plan centre, Plan along, float halfAlong, float halfAcross, float y) {
    const Plan across = rightOf(along);
    auto at = [&](float a, float c) { return fromPlan(centre + along * a + across * c, y); };
    g.addQuad(at(-halfAlong, -halfAcross), at(halfAlong, -halfAcross), at(halfAlong, halfAcross), at(-halfAlong, halfAcross));
}

}  // namespace

kb::NavGeometry cityWalkGeometry(const CityMap& city, const RoadLayout& layout) {
    kb::NavGeometry g;
    const kb::Mesh pavement = buildGroundMeshes(city, layout).pavement;
    g.vertices = pavement.positions;
    for (uint32_t i : pavement.indices) g.indices.push_back(static_cast<int>(i));

    // A crossing over every road that leaves a junction, just past the corners.
    const auto& arms = layout.arms();
    for (size_t n = 0; n < arms.size(); ++n) {
        if (arms[n].size() < 3) continue;
        const Plan node = toPlan(city.nodes[n].position);
        for (const RoadArm& arm : arms[n]) {
            const Plan centre = node + arm.dir * (arm.mouth + kCrossingSetback + kCrossingWidth * 0.5f);
            addPlanQuad(g, centre, arm.dir, kCrossingWidth * 0.5f, arm.halfWidth + kCrossingOverlap, 0.f);
        }
    }

    // The road area of each stop's bay: a parked bus's door opens onto it.
    for (const StopSite& stop : city.stops) {
        const float h = stop.heading * kb::kDegToRad;
        const Plan forward{std::sin(h), std::cos(h)};
        addPlanQuad(g, toPlan(stop.bayCentre), forward, stop.bayLength * 0.5f, stop.bayWidth * 0.5f, 0.f);
    }
    return g;
}

std::shared_ptr<const kb::NavMeshData> cityNavMesh(const CityMap& map, CityCheck check) {
    CityMap checked;
    if (check == CityCheck::Check) {
        checked = map;
        validateCity(checked);
    }
    const CityMap& city = check == CityCheck::Check ? checked : map;
    RoadLayout layout(city);
    kb::NavGeometry geometry = cityWalkGeometry(city, layout);
    const kb::NavBuildSettings settings;
    const std::uint64_t key = kb::NavMeshFile::key(geometry, settings);

    static std::mutex guard;
    static std::uint64_t cachedKey = 0;
    static std::shared_ptr<const kb::NavMeshData> cached;
    std::lock_guard<std::mutex> lock(guard);
    if (cached && cachedKey == key) return cached;
    std::filesystem::path baked;
    try {
        baked = bakedFile(kCityNavMeshFile);
    } catch (const ContentError&) {
        // No data folder to look in: the mesh is built (and the log says so).
    }
    cached = kb::NavMeshFile::readOrBuild(baked, std::move(geometry), settings);
    cachedKey = key;
    return cached;
}

}  // namespace content
