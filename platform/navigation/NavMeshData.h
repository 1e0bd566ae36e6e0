#pragma once
// A walking mesh as built once from its geometry: the tile grid, each tile's
// finished Detour data and the triangles that made it. It never changes, so
// one build serves every live mesh made from it (a city's mesh is built once
// per run and copied into each gameplay scene); carving a parked bus rebuilds
// tiles of the live mesh from the same triangles, and the tiles so carved are
// kept beside it for the next visit (NavCarvedTiles).

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Math.h"
#include "platform/navigation/NavBuildSettings.h"
#include "platform/navigation/NavCarvedTiles.h"
#include "platform/navigation/NavGeometry.h"

namespace kb {

class NavMeshData {
public:
    /// Builds every tile that holds walkable geometry. Empty geometry gives a
    /// mesh with no tiles (every path query then fails).
    static std::shared_ptr<const NavMeshData> build(NavGeometry geometry, const NavBuildSettings& settings = {});

    const NavBuildSettings& settings() const { return settings_; }
    const NavGeometry& geometry() const { return geometry_; }
    /// Corner of tile (0, 0) on the ground plane and the height range of the geometry.
    Vec3 origin() const { return origin_; }
    float minHeight() const { return minY_; }
    float maxHeight() const { return maxY_; }
    float tileSize() const { return settings_.tileCells * settings_.cellSize; }
    int tilesX() const { return tilesX_; }
    int tilesZ() const { return tilesZ_; }
    bool hasTile(int tx, int tz) const { return tx >= 0 && tz >= 0 && tx < tilesX_ && tz < tilesZ_; }
    /// Triangles (indices into geometry()) that touch the tile or its border.
    const std::vector<int>& trianglesOf(int tx, int tz) const { return triangles_[index(tx, tz)]; }
    /// The tile's finished data as built without carves (empty: nothing walkable).
    const std::vector<unsigned char>& tileData(int tx, int tz) const { return tiles_[index(tx, tz)]; }
    /// Tiles that hold a mesh, and polygons over all of them.
    int builtTiles() const { return builtTiles_; }
    int polygonCount() const { return polygons_; }
    /// Most tiles and polygons per tile a live mesh must leave room for.
    int maxTiles() const;
    int maxPolygonsPerTile() const { return 1 << polygonBits(); }
    int polygonBits() const;
    /// Carved tiles built from this mesh so far (a memo: what it holds is
    /// what a build would give, so it changes no answer).
    NavCarvedTiles& carvedTiles() const { return *carved_; }

private:
    friend class NavMeshFile;  // reads a mesh written before into the same layout

    NavMeshData() = default;
    /// Checks the geometry, lays out the tile grid and gives each tile its
    /// triangles; no tile is built yet.
    static std::shared_ptr<NavMeshData> layOut(NavGeometry geometry, const NavBuildSettings& settings);
    /// Keeps a tile's finished data with its polygon count (too many: logged and left out).
    void keepTile(int tx, int tz, std::vector<unsigned char> data, int polygons);
    size_t index(int tx, int tz) const { return static_cast<size_t>(tz) * static_cast<size_t>(tilesX_) + static_cast<size_t>(tx); }

    NavBuildSettings settings_;
    NavGeometry geometry_;
    Vec3 origin_{0};
    float minY_ = 0, maxY_ = 0;
    int tilesX_ = 0, tilesZ_ = 0;
    std::vector<std::vector<int>> triangles_;
    std::vector<std::vector<unsigned char>> tiles_;
    int builtTiles_ = 0;
    int polygons_ = 0;
    std::unique_ptr<NavCarvedTiles> carved_ = std::make_unique<NavCarvedTiles>();
};

}  // namespace kb
