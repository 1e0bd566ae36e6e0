// The walking mesh: complete paths, unreachable goals (a partial path is no
// path), goals off the mesh, and carves: a box walked round, a box with a
// floor reached only through its doorway, and the mesh healed afterwards.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshData.h"
#include "tests/platform/navigation/NavTestKit.h"

namespace {

using kb::NavPathStatus;
using kb::Vec3;

/// Two 20 x 10 m floors with a 3 m gap between them.
kb::NavGeometry twoIslands() {
    kb::NavGeometry g;
    kbtest::floorQuad(g, 0, 0, 20, 10);
    kbtest::floorQuad(g, 23, 0, 43, 10);
    return g;
}

bool insideBox(const Vec3& p, float x0, float z0, float x1, float z1) {
    return p.x > x0 && p.x < x1 && p.z > z0 && p.z < z1;
}

/// True when the straight segment a-b passes through the box's inside.
bool crossesBox(const Vec3& a, const Vec3& b, float x0, float z0, float x1, float z1) {
    for (int i = 0; i <= 100; ++i)
        if (insideBox(a + (b - a) * (i / 100.f), x0, z0, x1, z1)) return true;
    return false;
}

bool pathCrosses(const std::vector<Vec3>& path, float x0, float z0, float x1, float z1) {
    for (size_t i = 0; i + 1 < path.size(); ++i)
        if (crossesBox(path[i], path[i + 1], x0, z0, x1, z1)) return true;
    return false;
}

TEST(NavMesh, FindsCompletePathsAndCallsAnUnreachableOrOffMeshGoalNoPath) {
    auto data = kb::NavMeshData::build(twoIslands());
    ASSERT_GT(data->builtTiles(), 0);
    kb::NavMesh mesh(data);
    ASSERT_TRUE(mesh.valid());

    std::vector<Vec3> path;
    EXPECT_EQ(mesh.findPath({2, 0, 5}, {18, 0, 5}, &path), NavPathStatus::Complete);
    ASSERT_GE(path.size(), 2u);
    EXPECT_NEAR(path.front().x, 2.f, 0.05f);
    EXPECT_NEAR(path.back().x, 18.f, 0.05f);

    struct Case {
        Vec3 from, to;
        NavPathStatus expected;
    };
    const Case cases[] = {
        {{2, 0, 5}, {30, 0, 5}, NavPathStatus::Partial},   // the other island: Detour would stop at the gap
        {{2, 0, 5}, {21.5f, 0, 5}, NavPathStatus::NoEnd},  // in the gap, farther than the search reaches
        {{2, 0, 5}, {10, 5, 5}, NavPathStatus::NoEnd},     // high above the floor
        {{-5, 0, 5}, {10, 0, 5}, NavPathStatus::NoStart},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mesh.findPath(c.from, c.to, &path), c.expected) << kb::toString(c.expected);
        EXPECT_TRUE(path.empty()) << "no path is given for a failed query";
    }
}

TEST(NavMesh, ACarveIsWalkedRoundAndItsFloorIsReachedOnlyThroughItsDoorway) {
    kb::NavGeometry g;
    kbtest::floorQuad(g, 0, 0, 30, 30);
    auto data = kb::NavMeshData::build(g);
    kb::NavMesh mesh(data);
    std::vector<Vec3> path;
    ASSERT_EQ(mesh.findPath({5, 0, 15}, {25, 0, 15}, &path), NavPathStatus::Complete);
    EXPECT_TRUE(pathCrosses(path, 12, 10, 18, 20)) << "the box is not there yet: the way is straight through";
    EXPECT_EQ(path.size(), 2u);

    // A 6 x 10 m box standing in the way, with a raised floor inside and one
    // doorway in its east wall.
    kb::NavCarve box;
    box.footprint = {{12, 0, 10}, {18, 0, 10}, {18, 0, 20}, {12, 0, 20}};
    box.bottom = -2.f;
    box.top = 0.4f;
    kbtest::floorQuad(box.floor, 12.1f, 10.1f, 17.9f, 19.9f, 0.5f);
    const int id = mesh.addCarve(box);
    EXPECT_TRUE(mesh.hasCarve(id));

    ASSERT_EQ(mesh.findPath({5, 0, 15}, {25, 0, 15}, &path), NavPathStatus::Complete);
    EXPECT_FALSE(pathCrosses(path, 12, 10, 18, 20)) << "the way goes round the box";
    EXPECT_EQ(mesh.findPath({5, 0, 15}, {15, 0.5f, 15}), NavPathStatus::Partial) << "no way in without a doorway";
    mesh.removeCarve(id);

    box.links.push_back({{19, 0, 15}, {15, 0.5f, 15}});
    const int withDoor = mesh.addCarve(box);
    ASSERT_EQ(mesh.findPath({5, 0, 15}, {15, 0.5f, 12}, &path), NavPathStatus::Complete);
    auto door = std::find_if(path.begin(), path.end(), [](const Vec3& p) { return std::abs(p.x - 19) < 0.6f && std::abs(p.z - 15) < 0.6f; });
    ASSERT_NE(door, path.end()) << "the way in goes through the doorway";
    for (auto it = path.begin(); it != door; ++it) EXPECT_FALSE(insideBox(*it, 12, 10, 18, 20)) << "inside before the door";
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        // Every leg inside the walls either is the doorway's link or runs on the floor.
        const bool link = std::abs(path[i].x - 19) < 0.6f && std::abs(path[i + 1].x - 15) < 0.6f;
        if (!link) {
            EXPECT_FALSE(crossesBox(path[i], path[i + 1], 12, 10, 12.5f, 20) ||
                         crossesBox(path[i], path[i + 1], 17.5f, 10, 18, 14) ||
                         crossesBox(path[i], path[i + 1], 17.5f, 16, 18, 20))
                << "leg " << i << " goes through a wall";
        }
    }

    mesh.removeCarve(withDoor);
    EXPECT_FALSE(mesh.hasCarve(withDoor));
    ASSERT_EQ(mesh.findPath({5, 0, 15}, {25, 0, 15}, &path), NavPathStatus::Complete);
    EXPECT_EQ(path.size(), 2u) << "the mesh heals once the box is gone";
    EXPECT_EQ(mesh.findPath({5, 0, 15}, {15, 0.5f, 15}, &path), NavPathStatus::Complete) << "the floor is gone, the ground is back";
}

// Recast runs only for the tiles a carve lies over (its border included),
// and a tile that no carve covers any more gets its built data back without it.
TEST(NavMesh, ACarveRebuildsOnlyTheTilesUnderItAndTheLastOneLiftedPutsTheBuiltTileBack) {
    kb::NavGeometry g;
    kbtest::floorQuad(g, 0, 0, 64, 20);  // two 32 m tiles side by side
    auto data = kb::NavMeshData::build(g);
    ASSERT_EQ(data->tilesX(), 2);
    kb::NavMesh mesh(data);
    auto box = [](float x0, float x1) {
        kb::NavCarve c;
        c.footprint = {{x0, 0, 8}, {x1, 0, 8}, {x1, 0, 12}, {x0, 0, 12}};
        c.bottom = -2.f;
        c.top = 1.f;
        return c;
    };
    std::vector<Vec3> before, path;
    ASSERT_EQ(mesh.findPath({2, 0, 10}, {62, 0, 10}, &before), NavPathStatus::Complete);
    const std::uint64_t start = mesh.tilesRebuilt();
    const int inFirst = mesh.addCarve(box(10, 14));
    EXPECT_EQ(mesh.tilesRebuilt() - start, 1u) << "well inside the first tile";
    const int overEdge = mesh.addCarve(box(30.5f, 33));
    EXPECT_EQ(mesh.tilesRebuilt() - start, 3u) << "over the edge: both tiles";
    EXPECT_EQ(mesh.findPath({2, 0, 10}, {62, 0, 10}, &path), NavPathStatus::Complete);
    EXPECT_FALSE(pathCrosses(path, 10, 8, 14, 12));
    EXPECT_FALSE(pathCrosses(path, 30.5f, 8, 33, 12));

    mesh.removeCarve(inFirst);
    EXPECT_EQ(mesh.tilesRebuilt() - start, 4u) << "the first tile still has the other carve";
    mesh.removeCarve(overEdge);
    EXPECT_EQ(mesh.tilesRebuilt() - start, 4u) << "no carve left: the built tiles go back as they are";
    ASSERT_EQ(mesh.findPath({2, 0, 10}, {62, 0, 10}, &path), NavPathStatus::Complete);
    EXPECT_EQ(path, before) << "healed: the way it was before the carves";
}

// A bus put on the same stop mark again (the level played again, in another
// scene) cuts the same shape: the run's carved tiles are reused, and they are
// the tiles a build makes; a cut that differs at all is built.
TEST(NavMesh, TheSameCarveAgainReusesTheRunsCarvedTilesAndAnyOtherIsBuilt) {
    kb::NavGeometry g;
    kbtest::floorQuad(g, 0, 0, 64, 20);
    auto data = kb::NavMeshData::build(g);
    kb::NavCarve box;
    box.footprint = {{30, 0, 8}, {34, 0, 8}, {34, 0, 12}, {30, 0, 12}};
    box.bottom = -2.f;
    box.top = 0.4f;
    kbtest::floorQuad(box.floor, 30.1f, 8.1f, 33.9f, 11.9f, 0.5f);
    box.links.push_back({{35, 0, 10}, {32, 0.5f, 10}});
    auto walk = [](kb::NavMesh& mesh) {
        std::vector<Vec3> around, aboard;
        EXPECT_EQ(mesh.findPath({2, 0, 10}, {62, 0, 10}, &around), NavPathStatus::Complete);
        EXPECT_EQ(mesh.findPath({2, 0, 10}, {31, 0.5f, 9}, &aboard), NavPathStatus::Complete);
        around.insert(around.end(), aboard.begin(), aboard.end());
        return around;
    };

    kb::NavMesh first(data);
    first.addCarve(box);
    EXPECT_EQ(first.tilesRebuilt(), 2u);
    kb::NavMesh again(data);
    again.addCarve(box);
    EXPECT_EQ(again.tilesRebuilt(), 0u) << "both tiles kept from the first scene";
    kb::NavMesh fresh(kb::NavMeshData::build(g));  // its own data: nothing kept
    fresh.addCarve(box);
    EXPECT_EQ(fresh.tilesRebuilt(), 2u);
    const std::vector<Vec3> built = walk(fresh);
    EXPECT_EQ(walk(first), built);
    EXPECT_EQ(walk(again), built) << "a kept tile is the tile a build makes";

    kb::NavCarve moved = box;
    moved.footprint[2].x += 1e-4f;
    kb::NavMesh other(data);
    other.addCarve(moved);
    EXPECT_EQ(other.tilesRebuilt(), 2u) << "a cut a tenth of a millimetre wider is another cut";
}

TEST(NavMeshData, SameGeometryBuildsTheSameTilesAndBadIndicesBuildNothing) {
    kb::NavGeometry g = twoIslands();
    auto a = kb::NavMeshData::build(g);
    auto b = kb::NavMeshData::build(g);
    ASSERT_EQ(a->tilesX(), b->tilesX());
    for (int z = 0; z < a->tilesZ(); ++z)
        for (int x = 0; x < a->tilesX(); ++x) EXPECT_EQ(a->tileData(x, z), b->tileData(x, z));

    g.indices.push_back(0);
    g.indices.push_back(1);
    g.indices.push_back(999);
    kb::LogCapture capture;
    auto bad = kb::NavMeshData::build(g);
    EXPECT_TRUE(capture.contains("names vertex 999", kb::LogLevel::Error));
    EXPECT_EQ(bad->builtTiles(), 0);
    kb::NavMesh mesh(bad);
    EXPECT_EQ(mesh.findPath({2, 0, 5}, {18, 0, 5}), NavPathStatus::NoStart);
}

}  // namespace
