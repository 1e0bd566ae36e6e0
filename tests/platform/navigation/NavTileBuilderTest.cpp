// Building one tile: Recast's passes run over the columns that hold geometry
// (a strip of pavement leaves most of a tile empty), and the tile is the one
// the whole grid gives, byte for byte, whatever lies where: strips in the
// middle of a tile and against its edges, an origin off the cell grid, a
// raised platform with a step and a ramp, a floor over a floor, steep faces,
// and carves with floors and links inside a tile, across its edges and on
// its border only.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/NavTileBuilder.h"
#include "tests/platform/navigation/NavTestKit.h"

namespace {

using kb::Vec3;
using kb::detail::NavTileGrid;

/// Pavement strips, a platform reached by a ramp, a deck over a floor and
/// a wall, over three by two tiles; its corner is off the 0.25 m grid.
kb::NavGeometry streets(float shift) {
    kb::NavGeometry g;
    kbtest::floorQuad(g, shift, shift, shift + 90, shift + 0.5f);  // gives the mesh its corner
    kbtest::floorQuad(g, 10.3f, 2, 14.1f, 60);                       // a strip inside the first column of tiles
    kbtest::floorQuad(g, 30.4f, 5, 33.7f, 40);                       // across the first tiles' edge
    kbtest::floorQuad(g, 40, 31.6f, 88, 33.9f, 0.15f);               // a kerb-high strip over the row edge
    kbtest::floorQuad(g, 60, 10, 70, 20, 0.6f);                      // a platform...
    g.addQuad({57, 0, 12}, {57, 0, 18}, {60, 0.6f, 18}, {60, 0.6f, 12});  // ...with a ramp up
    kbtest::floorQuad(g, 62, 40, 70, 50);                            // a floor
    kbtest::floorQuad(g, 61, 42, 71, 46, 2.6f);                      // and a deck over it
    g.addQuad({75, 0, 40}, {75, 3, 40}, {75, 3, 50}, {75, 0, 50});   // a wall
    kbtest::floorQuad(g, 80, 60.2f, 90, 64);                         // against the last tiles' far edge
    return g;
}

/// A parked-bus cut: a footprint turned by `heading`, a floor inside it and
/// a link from beside it to the floor.
kb::NavCarve bus(Vec3 centre, float heading, float length = 12.f) {
    const float c = std::cos(heading), s = std::sin(heading);
    auto at = [&](float across, float along, float y) {
        return Vec3(centre.x + across * c + along * s, y, centre.z - across * s + along * c);
    };
    kb::NavCarve carve;
    const float w = 1.8f, l = length * 0.5f + 0.5f;
    carve.footprint = {at(-w, -l, 0), at(w, -l, 0), at(w, l, 0), at(-w, l, 0)};
    carve.bottom = centre.y - 2.f;
    carve.top = centre.y + 0.8f;
    carve.floor.addQuad(at(-1.1f, -5.8f, centre.y + 0.9f), at(-1.1f, 5.8f, centre.y + 0.9f),
                        at(1.1f, 5.8f, centre.y + 0.9f), at(1.1f, -5.8f, centre.y + 0.9f));
    carve.links.push_back({at(2.2f, 4.f, centre.y), at(0, 4.f, centre.y + 0.9f)});
    return carve;
}

// Every tile of the layout, bare and under all the carves, built over the
// cropped and the whole grid.
void expectSameTilesEitherWay(const kb::NavGeometry& geometry, const std::vector<kb::NavCarve>& carves) {
    auto data = kb::NavMeshData::build(geometry);
    ASSERT_GT(data->tilesX() * data->tilesZ(), 1);
    std::vector<std::vector<const kb::NavCarve*>> cases{{}, {}};
    for (const kb::NavCarve& c : carves) cases[1].push_back(&c);
    const float size = data->tileSize();
    int nonEmpty = 0;
    for (size_t k = 0; k < cases.size(); ++k)
        for (int z = 0; z < data->tilesZ(); ++z)
            for (int x = 0; x < data->tilesX(); ++x) {
                const Vec3 o = data->origin();
                const kb::detail::NavTileSpec spec{x, z, {o.x + x * size, data->minHeight(), o.z + z * size},
                                                   {o.x + (x + 1) * size, data->maxHeight(), o.z + (z + 1) * size}};
                int croppedPolys = -1, wholePolys = -1;
                const auto cropped = kb::detail::buildNavTile(geometry, data->trianglesOf(x, z), data->settings(), spec,
                                                              cases[k], &croppedPolys, NavTileGrid::Cropped);
                const auto whole = kb::detail::buildNavTile(geometry, data->trianglesOf(x, z), data->settings(), spec,
                                                            cases[k], &wholePolys, NavTileGrid::Whole);
                EXPECT_EQ(cropped, whole) << "tile " << x << "," << z << ", case " << k;
                EXPECT_EQ(croppedPolys, wholePolys) << "tile " << x << "," << z << ", case " << k;
                if (k == 0) {
                    EXPECT_EQ(cropped, data->tileData(x, z)) << "the mesh's own tile " << x << "," << z;
                }
                nonEmpty += !cropped.empty();
            }
    EXPECT_GT(nonEmpty, static_cast<int>(cases.size())) << "the layout has walkable tiles to compare";
}

TEST(NavTileBuilder, TheCroppedGridBuildsTheTilesTheWholeGridBuilds) {
    for (const float shift : {0.f, -0.37f}) {
        SCOPED_TRACE(shift);
        const Vec3 o(shift, 0, shift);
        expectSameTilesEitherWay(streets(shift), {
                                                      bus(o + Vec3(12.2f, 0, 30), 0.f),          // inside one tile
                                                      bus(o + Vec3(31.9f, 0, 31.5f), 0.35f),     // over both edges
                                                      bus(o + Vec3(64, 0.6f, 15), 1.5708f, 8.f),  // on the platform
                                                      bus(o + Vec3(66, 0, 33.2f), 1.5708f),      // on the kerb strip
                                                      bus(o + Vec3(31.f, 0, 62.6f), 0.f, 1.f),  // on a border only
                                                  });
    }
}

TEST(NavTileBuilder, ATileWithNothingWalkableIsEmptyEitherWay) {
    kb::NavGeometry g;
    kbtest::floorQuad(g, 0, 0, 40, 1);                               // the first tiles' strip
    g.addQuad({50, 0, 10}, {50, 3, 10}, {50, 3, 20}, {50, 0, 20});   // only a wall in the second tile
    auto data = kb::NavMeshData::build(g);
    ASSERT_EQ(data->tilesX(), 2);
    const kb::detail::NavTileSpec spec{1, 0, {data->origin().x + 32, data->minHeight(), 0},
                                       {data->origin().x + 64, data->maxHeight(), 32}};
    for (const NavTileGrid grid : {NavTileGrid::Cropped, NavTileGrid::Whole}) {
        int polys = -1;
        std::vector<int> wallOnly;
        for (int t : data->trianglesOf(1, 0))
            if (g.vertices[static_cast<size_t>(g.indices[static_cast<size_t>(t) * 3])].x > 45) wallOnly.push_back(t);
        ASSERT_FALSE(wallOnly.empty());
        EXPECT_TRUE(kb::detail::buildNavTile(g, wallOnly, data->settings(), spec, {}, &polys, grid).empty());
        EXPECT_EQ(polys, 0);
        EXPECT_TRUE(kb::detail::buildNavTile(g, {}, data->settings(), spec, {}, &polys, grid).empty());
    }
}

}  // namespace
