#pragma once
// Builds one tile of a walking mesh: voxelises the tile's triangles (and the
// floors of any carves over it), cuts the carves' footprints out, keeps the
// walker's radius clear of every edge and turns what is left into Detour's
// tile data, with the carves' links whose start lies in the tile. A tile
// without carves is cut into regions by watershed, a carved one (rebuilt
// while a level runs) by the cheaper layer partition.

#include <vector>

#include "platform/navigation/NavBuildSettings.h"
#include "platform/navigation/NavGeometry.h"

namespace kb::detail {

struct NavTileSpec {
    int tx = 0, tz = 0;
    Vec3 min{0}, max{0};  ///< the tile's own bounds (x, z); y spans the geometry
};

/// Which of the tile's cells Recast's passes visit: the columns that hold
/// geometry (with a margin) or all of them. Both give the same bytes; the
/// whole grid is kept to check that.
enum class NavTileGrid { Cropped, Whole };

/// The tile's Detour data, or empty when nothing in it is walkable.
/// polygons (optional) receives the tile's polygon count.
std::vector<unsigned char> buildNavTile(const NavGeometry& geometry, const std::vector<int>& triangles,
                                        const NavBuildSettings& settings, const NavTileSpec& tile,
                                        const std::vector<const NavCarve*>& carves, int* polygons = nullptr,
                                        NavTileGrid grid = NavTileGrid::Cropped);

/// Metres a tile's voxels reach past its edges (so edges match their neighbours').
float navTileBorder(const NavBuildSettings& settings);

}  // namespace kb::detail
