/*
 * Turns a triangle soup into a grid of finished Detour tiles. layOut checks the geometry, sizes
 * the grid and lists the triangles for each tile; build then makes the tiles on several threads
 * and stores them through keepTile on the calling thread. NavMeshFile uses the same layOut and
 * keepTile but brings tiles from a file. Geometry that cannot be used gives a mesh without tiles
 * instead of an error.
 */
#include "platform/navigation/NavMeshData.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <thread>

#include "platform/core/Log.h"
#include "platform/navigation/NavTileBuilder.h"

namespace kb {
namespace {

// The smallest number of bits whose range holds `count` values: 5 gives 3, 8 gives 3, and 1 gives
// 0.
int bitsFor(int count) {
    int bits = 0;
    while ((1 << bits) < count) ++bits;
    return bits;
}

// Detour packs tile, polygon and a reuse counter into 32 bits; the counter
// needs at least 10 of them.
constexpr int kTileAndPolygonBits = 22;
// Threads for a build (the machine is shared: leave the rest to others).
constexpr unsigned kMaxBuildThreads = 8;

}  // namespace

// Rounded up to a power of two, as Detour spends whole bits on the tile number: 6 tiles make 8,
// which takes 3 bits and leaves 22 - 3 = 19 for polygons.
int NavMeshData::maxTiles() const { return 1 << bitsFor(std::max(1, tilesX_ * tilesZ_)); }
int NavMeshData::polygonBits() const { return std::max(0, kTileAndPolygonBits - bitsFor(maxTiles())); }

std::shared_ptr<NavMeshData> NavMeshData::layOut(NavGeometry geometry, const NavBuildSettings& settings) {
    std::shared_ptr<NavMeshData> data(new NavMeshData);
    data->settings_ = settings;
    const size_t triangleCount = geometry.indices.size() / 3;
    // Drops one or two indices left over after the last whole triangle.
    geometry.indices.resize(triangleCount * 3);
    for (int& i : geometry.indices)
        if (i < 0 || static_cast<size_t>(i) >= geometry.vertices.size()) {
            logError("navigation mesh: a triangle names vertex " + std::to_string(i) + " of " +
                     std::to_string(geometry.vertices.size()) + "; the mesh is left empty");
            // The loop must end right here, since this frees the indices it walks over. With no
            // vertices left, the empty check below returns a mesh without a grid.
            geometry = {};
            break;
        }
    data->geometry_ = std::move(geometry);
    const NavGeometry& geo = data->geometry_;
    if (geo.vertices.empty()) return data;

    Vec3 lo(1e30f), hi(-1e30f);
    for (const Vec3& v : geo.vertices) lo = glm::min(lo, v), hi = glm::max(hi, v);
    // Height stays 0 here and lives in minY_, so build can add minY_ or maxY_ to the origin
    // directly.
    data->origin_ = {lo.x, 0, lo.z};
    data->minY_ = lo.y;
    data->maxY_ = hi.y;
    const float size = data->tileSize();
    // A width of 70 m in tiles of 32 m gives 3 columns. Geometry with no extent along an axis
    // still gets one.
    data->tilesX_ = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / size)));
    data->tilesZ_ = std::max(1, static_cast<int>(std::ceil((hi.z - lo.z) / size)));
    // Six polygon bits leave 16 for tiles, so a grid of more than 65536 tiles is refused.
    if (data->polygonBits() < 6) {
        logError("navigation mesh: " + std::to_string(data->tilesX_ * data->tilesZ_) +
                 " tiles are more than one mesh can address; the mesh is left empty");
        data->tilesX_ = data->tilesZ_ = 0;
        return data;
    }
    const size_t tiles = static_cast<size_t>(data->tilesX_) * static_cast<size_t>(data->tilesZ_);
    data->triangles_.resize(tiles);
    data->tiles_.resize(tiles);

    // Each triangle goes to every tile whose voxels (border included) it may touch.
    const float border = detail::navTileBorder(settings);
    for (size_t t = 0; t < triangleCount; ++t) {
        Vec3 a = geo.vertices[static_cast<size_t>(geo.indices[t * 3])];
        Vec3 b = geo.vertices[static_cast<size_t>(geo.indices[t * 3 + 1])];
        Vec3 c = geo.vertices[static_cast<size_t>(geo.indices[t * 3 + 2])];
        Vec3 tmin = glm::min(a, glm::min(b, c)) - data->origin_, tmax = glm::max(a, glm::max(b, c)) - data->origin_;
        // With a border of 1 m, say, and tiles of 32 m, a triangle from x = 31.5 to 33 reaches
        // from 30.5 to 34 and is listed for columns 0 and 1. It goes by the bounding box, so a
        // tile may list a triangle that misses it.
        int x0 = std::max(0, static_cast<int>(std::floor((tmin.x - border) / size)));
        int x1 = std::min(data->tilesX_ - 1, static_cast<int>(std::floor((tmax.x + border) / size)));
        int z0 = std::max(0, static_cast<int>(std::floor((tmin.z - border) / size)));
        int z1 = std::min(data->tilesZ_ - 1, static_cast<int>(std::floor((tmax.z + border) / size)));
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) data->triangles_[data->index(x, z)].push_back(static_cast<int>(t));
    }
    return data;
}

void NavMeshData::keepTile(int tx, int tz, std::vector<unsigned char> tile, int polygons) {
    if (polygons > maxPolygonsPerTile()) {
        logError("navigation mesh: tile " + std::to_string(tx) + "," + std::to_string(tz) + " has " +
                 std::to_string(polygons) + " polygons, more than " + std::to_string(maxPolygonsPerTile()) +
                 "; it is left out");
        return;
    }
    // Meant to be called once per tile: the counters only add up, and nothing is taken off for a
    // tile replaced.
    tiles_[index(tx, tz)] = std::move(tile);
    if (polygons > 0) ++builtTiles_;
    polygons_ += polygons;
}

std::shared_ptr<const NavMeshData> NavMeshData::build(NavGeometry geometry, const NavBuildSettings& settings) {
    std::shared_ptr<NavMeshData> data = layOut(std::move(geometry), settings);
    if (data->tiles_.empty()) return data;
    const NavGeometry& geo = data->geometry_;
    const float size = data->tileSize();

    // Tiles are independent, so they are built side by side; each is a pure
    // function of its triangles, so the mesh is the same on any number of threads.
    std::vector<std::pair<int, int>> work;
    for (int z = 0; z < data->tilesZ_; ++z)
        for (int x = 0; x < data->tilesX_; ++x)
            if (!data->triangles_[data->index(x, z)].empty()) work.emplace_back(x, z);
    // Both vectors have their full size before any thread starts, so each worker writes its own
    // elements and nothing is reallocated under it.
    std::vector<int> polys(work.size(), 0);
    std::vector<std::vector<unsigned char>> built(work.size());
    std::atomic<size_t> next{0};
    auto worker = [&] {
        // The atomic counter hands each index to one worker; a thread that finishes early just
        // takes the next tile.
        for (size_t i = next++; i < work.size(); i = next++) {
            const auto [x, z] = work[i];
            detail::NavTileSpec spec{x, z, data->origin_ + Vec3(x * size, data->minY_, z * size),
                                     data->origin_ + Vec3((x + 1) * size, data->maxY_, (z + 1) * size)};
            built[i] = detail::buildNavTile(geo, data->triangles_[data->index(x, z)], settings, spec, {}, &polys[i]);
        }
    };
    // hardware_concurrency may return 0 when the number is unknown; the clamp makes that 1.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxBuildThreads);
    std::vector<std::thread> pool;
    // Counts from 1 because the calling thread works too: 8 threads means 7 in the pool, and 3
    // tiles need only 2.
    for (unsigned t = 1; t < threads && t < work.size(); ++t) pool.emplace_back(worker);
    worker();
    for (auto& t : pool) t.join();

    // After the join, on one thread and in grid order, as keepTile changes shared counters without
    // a lock.
    for (size_t i = 0; i < work.size(); ++i) data->keepTile(work[i].first, work[i].second, std::move(built[i]), polys[i]);
    return data;
}

}  // namespace kb
