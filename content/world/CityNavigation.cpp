#include "content/world/CityNavigation.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>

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

// Raise when cityWalkGeometry (or what it calls) changes what it makes from
// the same city, so a file baked by an older build is not taken for this one.
constexpr std::uint64_t kWalkGeometryVersion = 1;

// FNV-1a over the bytes of each value, strings with their lengths.
class KeyHash {
public:
    void add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) h_ = (h_ ^ bytes[i]) * 1099511628211ull;
    }
    void add(float v) { add(&v, sizeof v); }
    void add(const kb::Vec3& v) { add(v.x), add(v.y), add(v.z); }
    void add(const kb::Color& c) { add(c.r), add(c.g), add(c.b), add(c.a); }
    void add(const std::string& text) {
        const std::uint64_t size = text.size();
        add(&size, sizeof size);
        add(text.data(), text.size());
    }
    void addCount(size_t n) {
        const std::uint64_t size = n;
        add(&size, sizeof size);
    }
    std::uint64_t value() const { return h_ == 0 ? 1 : h_; }  // 0 means "no key" in the file

private:
    std::uint64_t h_ = 1469598103934665603ull;
};

}  // namespace

std::uint64_t cityWalkKey(const CityMap& city) {
    KeyHash h;
    h.add(&kWalkGeometryVersion, sizeof kWalkGeometryVersion);
    h.addCount(city.nodes.size());
    for (const RoadNode& n : city.nodes) h.add(n.name), h.add(n.position), h.add(n.radius);
    h.addCount(city.segments.size());
    for (const RoadSegment& s : city.segments) h.add(s.from), h.add(s.to), h.add(s.width);
    h.addCount(city.stops.size());
    for (const StopSite& s : city.stops) {
        h.add(s.name), h.add(s.bayCentre), h.add(s.heading), h.add(s.bayLength), h.add(s.bayWidth);
        h.add(s.segmentFrom), h.add(s.segmentTo), h.add(s.waitingPoint);
    }
    // The dressing too: nothing walkable is made from it today, but a key
    // that covers the whole city cannot miss a change.
    h.addCount(city.buildings.size());
    for (const Building& b : city.buildings) h.add(b.centre), h.add(b.size), h.add(b.yaw), h.add(b.color);
    h.addCount(city.trees.size());
    for (const Tree& t : city.trees) h.add(t.position), h.add(t.height);
    h.add(city.pavementWidth), h.add(city.kerbHeight), h.add(city.vergeHeight);
    h.add(city.cornerRadius), h.add(city.bendRadius);
    h.add(city.extentMin), h.add(city.extentMax);
    return h.value();
}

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
    // The city's key, not its geometry, decides whether the baked file (or
    // the mesh kept from an earlier call) is this city's: making the
    // geometry costs a pass over every pavement, and only a build needs it.
    const std::uint64_t key = cityWalkKey(city);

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
    cached = kb::NavMeshFile::readOrBuild(baked, key, [&city] {
        const RoadLayout layout(city);
        return cityWalkGeometry(city, layout);
    });
    cachedKey = key;
    return cached;
}

}  // namespace content
