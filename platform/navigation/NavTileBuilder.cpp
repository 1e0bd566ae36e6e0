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

// Columns of a heightfield that hold any span: [x0, x1] x [z0, z1], or
// x1 < x0 when there are none.
struct ColumnBox {
    int x0 = 0, x1 = -1, z0 = 0, z1 = -1;
    bool empty() const { return x1 < x0; }
    int width() const { return x1 - x0 + 1; }
    int height() const { return z1 - z0 + 1; }
};

ColumnBox occupiedColumns(const rcHeightfield& hf) {
    ColumnBox box{hf.width, -1, hf.height, -1};
    for (int z = 0; z < hf.height; ++z)
        for (int x = 0; x < hf.width; ++x)
            if (hf.spans[x + z * hf.width]) {
                box.x0 = std::min(box.x0, x), box.x1 = std::max(box.x1, x);
                box.z0 = std::min(box.z0, z), box.z1 = std::max(box.z1, z);
            }
    return box;
}

// A tile's walkable ground is often a strip along a street, so most of its
// grid is empty, yet most of Recast's passes visit every cell. The passes
// after rasterising therefore run over the columns that hold spans plus an
// empty margin. The margin is wider than the tile border (its strip is
// painted as border regions) and than any pass looks at a neighbour, so the
// cut-off edges meet nothing; every pass is integer work on cells, the same
// shifted. Cutting carves and the detail mesh (which works in metres from the
// grid's corner) run on the whole grid again, so the tile is byte for byte
// the one built over the whole grid.
ColumnBox cropOf(const rcHeightfield& hf, int border) {
    ColumnBox box = occupiedColumns(hf);
    if (box.empty()) return box;
    const int margin = border + 2;
    box.x0 = std::max(0, box.x0 - margin), box.x1 = std::min(hf.width - 1, box.x1 + margin);
    box.z0 = std::max(0, box.z0 - margin), box.z1 = std::min(hf.height - 1, box.z1 + margin);
    return box;
}

// A heightfield over part of another's columns, sharing its spans (its
// column table is held here; the spans stay in the whole field's pools).
struct CroppedHeightfield {
    rcHeightfield* field = rcAllocHeightfield();
    std::vector<rcSpan*> columns;
    CroppedHeightfield(const rcHeightfield& whole, const ColumnBox& box) {
        if (!field) return;
        field->width = box.width();
        field->height = box.height();
        rcVcopy(field->bmin, whole.bmin);
        rcVcopy(field->bmax, whole.bmax);
        field->bmin[0] = whole.bmin[0] + box.x0 * whole.cs, field->bmin[2] = whole.bmin[2] + box.z0 * whole.cs;
        field->bmax[0] = whole.bmin[0] + (box.x1 + 1) * whole.cs, field->bmax[2] = whole.bmin[2] + (box.z1 + 1) * whole.cs;
        field->cs = whole.cs;
        field->ch = whole.ch;
        columns.resize(static_cast<size_t>(field->width) * static_cast<size_t>(field->height));
        for (int z = 0; z < field->height; ++z)
            std::memcpy(&columns[static_cast<size_t>(z * field->width)], &whole.spans[box.x0 + (box.z0 + z) * whole.width],
                        sizeof(rcSpan*) * static_cast<size_t>(field->width));
        field->spans = columns.data();
    }
    ~CroppedHeightfield() {
        if (!field) return;
        field->spans = nullptr;  // held here; it has no pools of its own
        rcFreeHeightField(field);
    }
    CroppedHeightfield(const CroppedHeightfield&) = delete;
    CroppedHeightfield& operator=(const CroppedHeightfield&) = delete;
    bool valid() const { return field != nullptr; }
};

// A compact heightfield built over a crop, seen over the whole grid again:
// its own cell table (empty outside the crop), the crop's spans, areas and
// distances borrowed (changes through either show in both).
struct WholeGridView {
    rcCompactHeightfield* field = rcAllocCompactHeightfield();
    std::vector<rcCompactCell> cells;
    WholeGridView(const rcCompactHeightfield& crop, const ColumnBox& box, const rcHeightfield& whole) {
        if (!field) return;
        field->width = whole.width;
        field->height = whole.height;
        rcVcopy(field->bmin, whole.bmin);
        rcVcopy(field->bmax, crop.bmax);
        field->bmax[0] = whole.bmax[0], field->bmax[2] = whole.bmax[2];
        field->cs = crop.cs;
        field->ch = crop.ch;
        cells.assign(static_cast<size_t>(whole.width) * static_cast<size_t>(whole.height), rcCompactCell{0, 0});
        field->cells = cells.data();
        for (int z = 0; z < crop.height; ++z)
            std::memcpy(&field->cells[box.x0 + (box.z0 + z) * whole.width], &crop.cells[z * crop.width],
                        sizeof(rcCompactCell) * static_cast<size_t>(crop.width));
        refresh(crop);
    }
    /// Takes the crop's figures and arrays as they stand now.
    void refresh(const rcCompactHeightfield& crop) {
        field->spanCount = crop.spanCount;
        field->walkableHeight = crop.walkableHeight;
        field->walkableClimb = crop.walkableClimb;
        field->borderSize = crop.borderSize;
        field->maxDistance = crop.maxDistance;
        field->maxRegions = crop.maxRegions;
        field->spans = crop.spans;
        field->dist = crop.dist;
        field->areas = crop.areas;
    }
    ~WholeGridView() {
        if (!field) return;
        field->cells = nullptr;  // held here
        field->spans = nullptr, field->dist = nullptr, field->areas = nullptr;  // the crop's
        rcFreeCompactHeightfield(field);
    }
    WholeGridView(const WholeGridView&) = delete;
    WholeGridView& operator=(const WholeGridView&) = delete;
    bool valid() const { return field != nullptr; }
};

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
                                        const std::vector<const NavCarve*>& carves, int* polygons, NavTileGrid grid) {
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

    const ColumnBox box = grid == NavTileGrid::Cropped ? cropOf(*p.solid, cfg.borderSize)
                                                       : ColumnBox{0, cfg.width - 1, 0, cfg.height - 1};
    if (box.empty()) return {};
    CroppedHeightfield cropped(*p.solid, box);
    if (!cropped.valid()) return {};
    rcHeightfield& solid = *cropped.field;
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, solid);
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, solid, *p.compact)) return {};
    WholeGridView whole(*p.compact, box, *p.solid);
    if (!whole.valid()) return {};

    // Carves cut before the erosion, so walkers keep their radius from them too.
    for (const NavCarve* carve : here) {
        if (carve->footprint.size() < 3) continue;
        std::vector<float> outline;
        for (const Vec3& v : carve->footprint) outline.insert(outline.end(), {v.x, carve->bottom, v.z});
        rcMarkConvexPolyArea(&ctx, outline.data(), static_cast<int>(carve->footprint.size()), carve->bottom, carve->top,
                             RC_NULL_AREA, *whole.field);
    }
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *p.compact)) return {};
    // A tile as built without carves (baked once) is cut into regions by
    // watershed, which gives the roundest polygons. A carved tile is built
    // while a level runs, at every stop: it is cut into layers, which needs
    // no distance field (a stop's carve took 0.7 of the time), for the same
    // walkable area; the shipped levels play the same either way.
    if (here.empty()) {
        if (!rcBuildDistanceField(&ctx, *p.compact)) return {};
        if (!rcBuildRegions(&ctx, *p.compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return {};
    } else if (!rcBuildLayerRegions(&ctx, *p.compact, cfg.borderSize, cfg.minRegionArea)) {
        return {};
    }
    if (!rcBuildContours(&ctx, *p.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *p.contours)) return {};
    if (p.contours->nconts == 0) return {};
    if (!rcBuildPolyMesh(&ctx, *p.contours, cfg.maxVertsPerPoly, *p.polys)) return {};
    if (p.polys->npolys == 0) return {};

    // Back to the whole grid's cells and corner (as a whole-grid build gives them).
    for (int i = 0; i < p.polys->nverts; ++i) {
        p.polys->verts[i * 3] = static_cast<unsigned short>(p.polys->verts[i * 3] + box.x0);
        p.polys->verts[i * 3 + 2] = static_cast<unsigned short>(p.polys->verts[i * 3 + 2] + box.z0);
    }
    const float pad = static_cast<float>(cfg.borderSize) * cfg.cs;
    p.polys->bmin[0] = cfg.bmin[0] + pad, p.polys->bmin[2] = cfg.bmin[2] + pad;
    p.polys->bmax[0] = cfg.bmax[0] - pad, p.polys->bmax[2] = cfg.bmax[2] - pad;
    whole.refresh(*p.compact);
    if (!rcBuildPolyMeshDetail(&ctx, *p.polys, *whole.field, cfg.detailSampleDist, cfg.detailSampleMaxError, *p.detail))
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
