// The city's walking mesh: every stop's waiting people reach its bay, a
// crossing takes a walker over the road at a junction, the middle of a road
// is not walkable, the mesh is made once per run, and the baked file is it.

#include <gtest/gtest.h>

#include <cmath>

#include "content/ContentPaths.h"
#include "content/world/CityMap.h"
#include "content/world/CityNavigation.h"
#include "content/world/RoadLayout.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshFile.h"

namespace {

class CityWalking : public ::testing::Test {
protected:
    content::CityMap city = content::loadCityMap(content::dataDir() / "city.json");
    std::shared_ptr<const kb::NavMeshData> data = content::cityNavMesh(city);
    kb::NavMesh mesh{data};

    static float length(const std::vector<kb::Vec3>& path) {
        float sum = 0;
        for (size_t i = 0; i + 1 < path.size(); ++i) sum += kb::distance(path[i], path[i + 1]);
        return sum;
    }
};

TEST_F(CityWalking, PeopleAtEveryStopReachItsBayAndTheMeshIsBuiltOncePerRun) {
    EXPECT_EQ(content::cityNavMesh(city).get(), data.get()) << "a second scene reuses the run's mesh";
    for (const content::StopSite& stop : city.stops) {
        std::vector<kb::Vec3> path;
        kb::Vec3 onMesh;
        ASSERT_TRUE(mesh.nearestPoint(stop.waitingPoint, onMesh)) << stop.name;
        EXPECT_LT(std::hypot(onMesh.x - stop.waitingPoint.x, onMesh.z - stop.waitingPoint.z), 0.05f) << stop.name;
        EXPECT_EQ(mesh.findPath(stop.waitingPoint, stop.bayCentre, &path), kb::NavPathStatus::Complete) << stop.name;
        EXPECT_LT(length(path), 8.f) << stop.name << ": the bay is right behind the kerb";
    }
}

TEST_F(CityWalking, ACrossingTakesAWalkerOverTheRoadAtAJunctionButNotMidRoad) {
    content::RoadLayout layout(city);
    const int node = city.nodeIndex("central_market");  // a crossroads
    ASSERT_GE(node, 0);
    ASSERT_EQ(layout.arms()[static_cast<size_t>(node)].size(), 4u);
    const content::Plan centre = content::toPlan(city.nodes[static_cast<size_t>(node)].position);
    for (const content::RoadArm& arm : layout.arms()[static_cast<size_t>(node)]) {
        const content::Plan at = centre + arm.dir * (arm.mouth + content::kCrossingSetback + content::kCrossingWidth * 0.5f);
        const content::Plan side = content::rightOf(arm.dir) * (arm.halfWidth + 2.f);  // 2 m onto each pavement
        std::vector<kb::Vec3> path;
        ASSERT_EQ(mesh.findPath(content::fromPlan(at - side, city.kerbHeight), content::fromPlan(at + side, city.kerbHeight), &path),
                  kb::NavPathStatus::Complete);
        EXPECT_LT(length(path), 2 * (arm.halfWidth + 2.f) + 1.f) << "straight over, not round the block";

        // Thirty metres on, the road is road.
        const content::Plan midRoad = centre + arm.dir * (arm.mouth + 30.f);
        kb::Vec3 onMesh;
        EXPECT_FALSE(mesh.nearestPoint(content::fromPlan(midRoad), onMesh));
    }
}

// The build bakes the city's mesh; the file a run reads is the mesh the run
// would build, tile for tile, so walkers take the same paths either way.
TEST(CityWalkingMesh, TheBakedFileHoldsTheMeshARunWouldBuild) {
    const content::CityMap city = content::loadCityMap(content::dataDir() / "city.json");
    const content::RoadLayout layout(city);
    const auto baked = content::bakedFile(content::kCityNavMeshFile);
    std::string why;
    auto read = kb::NavMeshFile::read(baked, content::cityWalkGeometry(city, layout), {}, &why);
    ASSERT_TRUE(read) << baked << " is " << why;
    auto built = kb::NavMeshData::build(content::cityWalkGeometry(city, layout));
    ASSERT_EQ(read->tilesX(), built->tilesX());
    ASSERT_EQ(read->tilesZ(), built->tilesZ());
    EXPECT_EQ(read->polygonCount(), built->polygonCount());
    for (int z = 0; z < built->tilesZ(); ++z)
        for (int x = 0; x < built->tilesX(); ++x) EXPECT_EQ(read->tileData(x, z), built->tileData(x, z)) << x << "," << z;

    // A run reads it by the city's key, and gets the geometry with it.
    auto byKey = kb::NavMeshFile::read(baked, content::cityWalkKey(city), {}, &why);
    ASSERT_TRUE(byKey) << baked << " is " << why;
    EXPECT_EQ(byKey->geometry().vertices, built->geometry().vertices);
    EXPECT_EQ(byKey->geometry().indices, built->geometry().indices);
    for (int z = 0; z < built->tilesZ(); ++z)
        for (int x = 0; x < built->tilesX(); ++x) EXPECT_EQ(byKey->tileData(x, z), built->tileData(x, z)) << x << "," << z;
}

// Any change to the city gives another key, so a file baked from an older
// city.json is refused (and the mesh built, see NavMeshFile's tests).
TEST(CityWalkingMesh, AChangedCityIsNotTakenForTheBakedOne) {
    const content::CityMap city = content::loadCityMap(content::dataDir() / "city.json");
    const auto baked = content::bakedFile(content::kCityNavMeshFile);
    ASSERT_FALSE(city.nodes.empty());
    ASSERT_FALSE(city.stops.empty());
    struct Case {
        const char* name;
        void (*change)(content::CityMap&);
    };
    const Case cases[] = {
        {"a node moved", [](content::CityMap& c) { c.nodes[0].position.x += 0.5f; }},
        {"a node renamed", [](content::CityMap& c) { c.nodes[0].name += "x"; }},
        {"a stop turned", [](content::CityMap& c) { c.stops[0].heading += 1.f; }},
        {"a wider pavement", [](content::CityMap& c) { c.pavementWidth += 0.25f; }},
        {"a road dropped", [](content::CityMap& c) { c.segments.pop_back(); }},
    };
    const std::uint64_t shipped = content::cityWalkKey(city);
    EXPECT_EQ(content::cityWalkKey(content::loadCityMap(content::dataDir() / "city.json")), shipped)
        << "the same file gives the same key";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        content::CityMap changed = city;
        c.change(changed);
        const std::uint64_t key = content::cityWalkKey(changed);
        EXPECT_NE(key, shipped);
        std::string why;
        EXPECT_EQ(kb::NavMeshFile::read(baked, key, {}, &why), nullptr);
        EXPECT_NE(why.find("baked from other data"), std::string::npos) << why;
    }
}

}  // namespace
