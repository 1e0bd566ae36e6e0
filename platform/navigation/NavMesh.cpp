/*
 * Keeps a Detour mesh in step with a fixed NavMeshData and a changing list of carves, and answers
 * path queries on it. Adding or removing a carve changes the list first and then renews the tiles
 * near its shape; each such tile is worked out afresh from all carves over it, so overlapping
 * carves can come and go in any order. A tile without carves gets its stored data back, one with
 * carves comes from the shared memo or a new build. If Detour refuses the mesh, both pointers stay
 * null and queries fail early.
 */
#include "platform/navigation/NavMesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "platform/core/Log.h"
#include "platform/navigation/NavTileBuilder.h"

namespace kb {
namespace {

// Search nodes one query may open. A search that runs out of them before the goal ends with
// Detour's partial result, which findPath reports as Partial.
constexpr int kQueryNodes = 4096;
constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 256;

struct Box {
    // Starts inside out, so the first point grown sets both corners.
    Vec3 lo{1e30f}, hi{-1e30f};
    void grow(const Vec3& p) { lo = glm::min(lo, p), hi = glm::max(hi, p); }
};

Box boundsOf(const NavCarve& carve) {
    Box b;
    for (const Vec3& p : carve.footprint) b.grow(p);
    for (const Vec3& p : carve.floor.vertices) b.grow(p);
    // A link may attach to mesh up to its radius from either end, so that reach counts as touched:
    // an end at x = 10 with radius 0.6 covers 9.4 to 10.6.
    for (const NavLink& l : carve.links) {
        b.grow(l.from - Vec3(l.radius));
        b.grow(l.from + Vec3(l.radius));
        b.grow(l.to - Vec3(l.radius));
        b.grow(l.to + Vec3(l.radius));
    }
    return b;
}

}  // namespace

const char* toString(NavPathStatus status) {
    switch (status) {
        case NavPathStatus::Complete: return "complete";
        case NavPathStatus::Partial: return "the goal cannot be reached from the start";
        case NavPathStatus::NoStart: return "no walkable ground near the start";
        case NavPathStatus::NoEnd: return "no walkable ground near the goal";
    }
    return "?";
}

NavMesh::NavMesh(std::shared_ptr<const NavMeshData> data) : data_(std::move(data)) {
    dtNavMeshParams params;
    std::memset(&params, 0, sizeof params);
    const Vec3 o = data_->origin();
    params.orig[0] = o.x;
    // The data's origin has y = 0; the real lowest height is kept apart and put in here.
    params.orig[1] = data_->minHeight();
    params.orig[2] = o.z;
    params.tileWidth = params.tileHeight = data_->tileSize();
    params.maxTiles = data_->maxTiles();
    params.maxPolys = data_->maxPolygonsPerTile();
    dtNavMesh* mesh = dtAllocNavMesh();
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    // Both objects stay in locals until everything has succeeded, so valid() cannot see a
    // half-made mesh. Detour's free functions accept null, which covers a failed allocation.
    if (!mesh || !query || dtStatusFailed(mesh->init(&params)) || dtStatusFailed(query->init(mesh, kQueryNodes))) {
        logError("navigation mesh: Detour refused the mesh; walkers will find no path");
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
        return;
    }
    mesh_ = mesh;
    query_ = query;
    for (int z = 0; z < data_->tilesZ(); ++z)
        for (int x = 0; x < data_->tilesX(); ++x)
            if (!data_->tileData(x, z).empty()) putTile(x, z, data_->tileData(x, z));
}

NavMesh::~NavMesh() {
    // The query points into the mesh, so it goes first.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

void NavMesh::putTile(int tx, int tz, const std::vector<unsigned char>& data) {
    // Detour refuses a tile where one already sits, so the old one must go first. It was added
    // with DT_TILE_FREE_DATA, so Detour frees its bytes too. Empty data then simply leaves the
    // place without a tile.
    if (dtTileRef old = mesh_->getTileRefAt(tx, tz, 0)) mesh_->removeTile(old, nullptr, nullptr);
    if (data.empty()) return;
    // Detour patches a tile's data in place, so each live mesh gets its own copy.
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
    if (!copy) return;
    std::memcpy(copy, data.data(), data.size());
    if (dtStatusFailed(mesh_->addTile(copy, static_cast<int>(data.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
        // Detour takes ownership only when addTile succeeds; after a failure the copy is still
        // ours to free.
        dtFree(copy);
        logError("navigation mesh: tile " + std::to_string(tx) + "," + std::to_string(tz) + " could not be added");
    }
}

void NavMesh::rebuildTile(int tx, int tz) {
    const float size = data_->tileSize(), border = detail::navTileBorder(data_->settings());
    const Vec3 o = data_->origin();
    const float x0 = o.x + tx * size, z0 = o.z + tz * size;
    // Points into carves_, which must not change until the tile is built. The carves stand in the
    // order they were added, and the memo compares them in that order.
    std::vector<const NavCarve*> over;
    for (const Carve& c : carves_) {
        Box b = boundsOf(c.shape);
        // The border counts because shapes just outside the tile still affect its edge cells.
        // Heights play no part in the choice.
        if (b.lo.x <= x0 + size + border && b.hi.x >= x0 - border && b.lo.z <= z0 + size + border && b.hi.z >= z0 - border)
            over.push_back(&c.shape);
    }
    if (over.empty()) {
        putTile(tx, tz, data_->tileData(tx, tz));
        return;
    }
    // A bus put back on a stop mark cuts what it cut before: the run's tile for it is kept.
    std::vector<unsigned char> built;
    int polys = 0;
    if (!data_->carvedTiles().find(tx, tz, over, built, polys)) {
        detail::NavTileSpec spec{tx, tz, {x0, data_->minHeight(), z0}, {x0 + size, data_->maxHeight(), z0 + size}};
        ++tilesRebuilt_;
        built = detail::buildNavTile(data_->geometry(), data_->trianglesOf(tx, tz), data_->settings(), spec, over, &polys);
        data_->carvedTiles().keep(tx, tz, over, built, polys);
    }
    // Checked after the memo as well as after a build, since keep stores the tile before this
    // test. A tile over the limit becomes a hole in the mesh.
    if (polys > data_->maxPolygonsPerTile()) {
        logError("navigation mesh: carved tile " + std::to_string(tx) + "," + std::to_string(tz) + " has too many polygons");
        built.clear();
    }
    putTile(tx, tz, built);
}

void NavMesh::rebuildTilesUnder(const NavCarve& carve) {
    if (!mesh_) return;
    const Box b = boundsOf(carve);
    const float size = data_->tileSize(), border = detail::navTileBorder(data_->settings());
    const Vec3 o = data_->origin();
    // Clamped to the grid, so trianglesOf and tileData get valid places. With 3 tiles of 32 m, a
    // carve near x = 200 gives x0 = 6 and x1 = 2, and the loop does not run.
    const int x0 = std::max(0, static_cast<int>(std::floor((b.lo.x - border - o.x) / size)));
    const int x1 = std::min(data_->tilesX() - 1, static_cast<int>(std::floor((b.hi.x + border - o.x) / size)));
    const int z0 = std::max(0, static_cast<int>(std::floor((b.lo.z - border - o.z) / size)));
    const int z1 = std::min(data_->tilesZ() - 1, static_cast<int>(std::floor((b.hi.z + border - o.z) / size)));
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) rebuildTile(x, z);
}

int NavMesh::addCarve(NavCarve carve) {
    const int id = nextCarve_++;
    carves_.push_back({id, std::move(carve)});
    // The carve must be in the list by now, because rebuildTile reads its shapes from there.
    rebuildTilesUnder(carves_.back().shape);
    ++version_;
    return id;
}

void NavMesh::removeCarve(int id) {
    auto it = std::find_if(carves_.begin(), carves_.end(), [id](const Carve& c) { return c.id == id; });
    if (it == carves_.end()) return;
    // The shape outlives its entry: it still tells which tiles to renew, while the list must
    // already be without it or they would be cut again.
    NavCarve shape = std::move(it->shape);
    carves_.erase(it);
    rebuildTilesUnder(shape);
    ++version_;
}

bool NavMesh::hasCarve(int id) const {
    return std::any_of(carves_.begin(), carves_.end(), [id](const Carve& c) { return c.id == id; });
}

bool NavMesh::nearestPoint(const Vec3& near, Vec3& onMesh) const {
    if (!query_) return false;
    const float extents[3] = {kSearchAcross, kSearchUpDown, kSearchAcross};
    dtQueryFilter filter;
    dtPolyRef ref = 0;
    float point[3];
    // Detour reports success with a zero reference when the box holds no polygon, so both are
    // tested.
    if (dtStatusFailed(query_->findNearestPoly(&near.x, extents, &filter, &ref, point)) || !ref) return false;
    onMesh = {point[0], point[1], point[2]};
    return true;
}

NavPathStatus NavMesh::findPath(const Vec3& from, const Vec3& to, std::vector<Vec3>* corners) const {
    // Cleared up front, so any result but Complete leaves it empty.
    if (corners) corners->clear();
    if (!query_) return NavPathStatus::NoStart;
    const float extents[3] = {kSearchAcross, kSearchUpDown, kSearchAcross};
    dtQueryFilter filter;
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    if (dtStatusFailed(query_->findNearestPoly(&from.x, extents, &filter, &startRef, start)) || !startRef)
        return NavPathStatus::NoStart;
    if (dtStatusFailed(query_->findNearestPoly(&to.x, extents, &filter, &endRef, end)) || !endRef)
        return NavPathStatus::NoEnd;
    std::vector<dtPolyRef> path(kMaxPathPolys);
    int count = 0;
    dtStatus status = query_->findPath(startRef, endRef, start, end, &filter, path.data(), &count, kMaxPathPolys);
    // A path longer than the buffer comes back cut at its far end, so the last polygon is compared
    // with the goal's. The count test before it keeps the index from being -1.
    if (dtStatusFailed(status) || count == 0 || dtStatusDetail(status, DT_PARTIAL_RESULT) || path[count - 1] != endRef)
        return NavPathStatus::Partial;
    if (corners) {
        std::vector<float> points(kMaxCorners * 3);
        std::vector<unsigned char> flags(kMaxCorners);
        int n = 0;
        // ALL_CROSSINGS adds a point at each polygon edge the path crosses, not only where it
        // turns.
        query_->findStraightPath(start, end, path.data(), count, points.data(), flags.data(), nullptr, &n, kMaxCorners,
                                 DT_STRAIGHTPATH_ALL_CROSSINGS);
        for (int i = 0; i < n; ++i) corners->push_back({points[i * 3], points[i * 3 + 1], points[i * 3 + 2]});
    }
    return NavPathStatus::Complete;
}

}  // namespace kb
