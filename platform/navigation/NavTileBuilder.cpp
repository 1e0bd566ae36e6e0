#include "platform/navigation/NavTileBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

namespace kb::detail {
namespace {

constexpr unsigned short kWalkFlag = 1;

struct RecastConfig {
    rcConfig cfg{};
    explicit RecastConfig(const NavBuildSettings& s) {
        cfg.cs = s.cellSize;
        cfg.ch = s.cellHeight;
        cfg.walkableSlopeAngle = s.maxSlope;
        cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
        cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / s.cellHeight));
        cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
        cfg.maxEdgeLen = static_cast<int>(12.f / s.cellSize);
        cfg.maxSimplificationError = 1.3f;
        cfg.minRegionArea = 8 * 8;
        cfg.mergeRegionArea = 20 * 20;
        cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
        cfg.tileSize = s.tileCells;
        cfg.borderSize = cfg.walkableRadius + 3;
        cfg.width = cfg.height = cfg.tileSize + cfg.borderSize * 2;
        cfg.detailSampleDist = s.cellSize * 6;
        cfg.detailSampleMaxError = s.cellHeight;
    }
};

// Recast's pieces, freed whichever way the build leaves.
struct Pieces {
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* polys = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    ~Pieces() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

// A triangle is walkable when it faces up (or down: either winding is
// accepted) no steeper than the slope limit.
unsigned char areaOf(const Vec3& a, const Vec3& b, const Vec3& c, float minUp) {
    Vec3 n = glm::cross(b - a, c - a);
    float len = glm::length(n);
    if (len < 1e-12f) return RC_NULL_AREA;
    return std::fabs(n.y) / len >= minUp ? RC_WALKABLE_AREA : RC_NULL_AREA;
}

void pushTriangle(std::vector<float>& soup, std::vector<unsigned char>& areas, const Vec3& a, const Vec3& b,
                  const Vec3& c, float minUp) {
    // Recast rasterises either winding; keep the ones facing up as they are.
    for (const Vec3* v : {&a, &b, &c}) soup.insert(soup.end(), {v->x, v->y, v->z});
    areas.push_back(areaOf(a, b, c, minUp));
}

bool overlaps(const NavCarve& carve, float minX, float minZ, float maxX, float maxZ) {
    float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
    auto grow = [&](const Vec3& p) {
        lo[0] = std::min(lo[0], p.x), lo[1] = std::min(lo[1], p.z);
        hi[0] = std::max(hi[0], p.x), hi[1] = std::max(hi[1], p.z);
    };
    for (const Vec3& p : carve.footprint) grow(p);
    for (const Vec3& p : carve.floor.vertices) grow(p);
    return lo[0] <= maxX && hi[0] >= minX && lo[1] <= maxZ && hi[1] >= minZ;
}

}  // namespace

float navTileBorder(const NavBuildSettings& settings) {
    RecastConfig c(settings);
    return c.cfg.borderSize * settings.cellSize;
}

std::vector<unsigned char> buildNavTile(const NavGeometry& geometry, const std::vector<int>& triangles,
                                        const NavBuildSettings& settings, const NavTileSpec& tile,
                                        const std::vector<const NavCarve*>& carves, int* polygons) {
    if (polygons) *polygons = 0;
    RecastConfig config(settings);
    rcConfig& cfg = config.cfg;
    const float border = cfg.borderSize * cfg.cs;
    const float minUp = std::cos(settings.maxSlope * kDegToRad);

    // The tile's triangles with those of the carves' floors, as one soup.
    std::vector<float> soup;
    std::vector<unsigned char> areas;
    soup.reserve(triangles.size() * 9);
    float lowY = tile.min.y, highY = tile.max.y;
    for (int t : triangles) {
        const Vec3& a = geometry.vertices[static_cast<size_t>(geometry.indices[t * 3])];
        const Vec3& b = geometry.vertices[static_cast<size_t>(geometry.indices[t * 3 + 1])];
        const Vec3& c = geometry.vertices[static_cast<size_t>(geometry.indices[t * 3 + 2])];
        pushTriangle(soup, areas, a, b, c, minUp);
    }
    std::vector<const NavCarve*> here;
    for (const NavCarve* carve : carves)
        if (overlaps(*carve, tile.min.x - border, tile.min.z - border, tile.max.x + border, tile.max.z + border))
            here.push_back(carve);
    for (const NavCarve* carve : here) {
        const NavGeometry& f = carve->floor;
        for (size_t i = 0; i + 2 < f.indices.size(); i += 3) {
            const Vec3& a = f.vertices[static_cast<size_t>(f.indices[i])];
            const Vec3& b = f.vertices[static_cast<size_t>(f.indices[i + 1])];
            const Vec3& c = f.vertices[static_cast<size_t>(f.indices[i + 2])];
            pushTriangle(soup, areas, a, b, c, minUp);
            lowY = std::min({lowY, a.y, b.y, c.y});
            highY = std::max({highY, a.y, b.y, c.y});
        }
    }
    if (areas.empty()) return {};

    const float lo[3] = {tile.min.x - border, lowY - 1.f, tile.min.z - border};
    const float hi[3] = {tile.max.x + border, highY + settings.agentHeight + 1.f, tile.max.z + border};
    rcVcopy(cfg.bmin, lo);
    rcVcopy(cfg.bmax, hi);

    rcContext ctx(false);
    Pieces p;
    if (!p.solid || !p.compact || !p.contours || !p.polys || !p.detail) return {};
    if (!rcCreateHeightfield(&ctx, *p.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return {};
    if (!rcRasterizeTriangles(&ctx, soup.data(), areas.data(), static_cast<int>(areas.size()), *p.solid, cfg.walkableClimb))
        return {};
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *p.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *p.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *p.solid);
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *p.solid, *p.compact)) return {};

    // Carves cut before the erosion, so walkers keep their radius from them too.
    for (const NavCarve* carve : here) {
        if (carve->footprint.size() < 3) continue;
        std::vector<float> outline;
        for (const Vec3& v : carve->footprint) outline.insert(outline.end(), {v.x, carve->bottom, v.z});
        rcMarkConvexPolyArea(&ctx, outline.data(), static_cast<int>(carve->footprint.size()), carve->bottom, carve->top,
                             RC_NULL_AREA, *p.compact);
    }
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *p.compact)) return {};
    if (!rcBuildDistanceField(&ctx, *p.compact)) return {};
    if (!rcBuildRegions(&ctx, *p.compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return {};
    if (!rcBuildContours(&ctx, *p.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *p.contours)) return {};
    if (p.contours->nconts == 0) return {};
    if (!rcBuildPolyMesh(&ctx, *p.contours, cfg.maxVertsPerPoly, *p.polys)) return {};
    if (p.polys->npolys == 0) return {};
    if (!rcBuildPolyMeshDetail(&ctx, *p.polys, *p.compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *p.detail))
        return {};

    std::vector<unsigned short> flags(static_cast<size_t>(p.polys->npolys), 0);
    for (int i = 0; i < p.polys->npolys; ++i)
        if (p.polys->areas[i] == RC_WALKABLE_AREA) flags[static_cast<size_t>(i)] = kWalkFlag;

    // Every link of the carves over the tile; Detour keeps those that start in it.
    std::vector<float> linkVerts, linkRadii;
    std::vector<unsigned short> linkFlags;
    std::vector<unsigned char> linkAreas, linkDirs;
    std::vector<unsigned int> linkIds;
    for (const NavCarve* carve : here)
        for (const NavLink& link : carve->links) {
            linkVerts.insert(linkVerts.end(), {link.from.x, link.from.y, link.from.z, link.to.x, link.to.y, link.to.z});
            linkRadii.push_back(link.radius);
            linkFlags.push_back(kWalkFlag);
            linkAreas.push_back(RC_WALKABLE_AREA);
            linkDirs.push_back(DT_OFFMESH_CON_BIDIR);
            linkIds.push_back(static_cast<unsigned int>(linkIds.size()));
        }

    dtNavMeshCreateParams params;
    std::memset(&params, 0, sizeof params);
    params.verts = p.polys->verts;
    params.vertCount = p.polys->nverts;
    params.polys = p.polys->polys;
    params.polyAreas = p.polys->areas;
    params.polyFlags = flags.data();
    params.polyCount = p.polys->npolys;
    params.nvp = p.polys->nvp;
    params.detailMeshes = p.detail->meshes;
    params.detailVerts = p.detail->verts;
    params.detailVertsCount = p.detail->nverts;
    params.detailTris = p.detail->tris;
    params.detailTriCount = p.detail->ntris;
    params.offMeshConVerts = linkVerts.data();
    params.offMeshConRad = linkRadii.data();
    params.offMeshConFlags = linkFlags.data();
    params.offMeshConAreas = linkAreas.data();
    params.offMeshConDir = linkDirs.data();
    params.offMeshConUserID = linkIds.data();
    params.offMeshConCount = static_cast<int>(linkIds.size());
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.maxClimb;
    params.tileX = tile.tx;
    params.tileY = tile.tz;
    params.tileLayer = 0;
    rcVcopy(params.bmin, p.polys->bmin);
    rcVcopy(params.bmax, p.polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return {};
    std::vector<unsigned char> out(data, data + size);
    dtFree(data);
    if (polygons) *polygons = p.polys->npolys;
    return out;
}

}  // namespace kb::detail
