#include "content/world/MeshTiles.h"

#include <array>
#include <cmath>
#include <vector>

namespace content {

void addTriangle(kb::Mesh& mesh, kb::Vec3 a, kb::Vec3 b, kb::Vec3 c, kb::Vec3 facing) {
    kb::Vec3 n = glm::cross(b - a, c - a);
    float len = glm::length(n);
    if (len < 1e-6f) return;  // no area: nothing to draw or collide with
    if (glm::dot(n, facing) < 0) std::swap(b, c), n = -n;
    n /= len;
    uint32_t base = static_cast<uint32_t>(mesh.positions.size());
    for (const kb::Vec3& p : {a, b, c}) {
        mesh.positions.push_back(p);
        mesh.normals.push_back(n);
    }
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2});
    ++mesh.version;
}

void addQuad(kb::Mesh& mesh, kb::Vec3 a, kb::Vec3 b, kb::Vec3 c, kb::Vec3 d, kb::Vec3 facing) {
    addTriangle(mesh, a, b, c, facing);
    addTriangle(mesh, a, c, d, facing);
}

void planarUVs(kb::Mesh& mesh, float metres) {
    mesh.uvs.resize(mesh.positions.size());
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        const kb::Vec3& p = mesh.positions[i];
        kb::Vec3 n = i < mesh.normals.size() ? mesh.normals[i] : kb::kUp;
        if (std::fabs(n.y) > 0.7f) {
            mesh.uvs[i] = {p.x / metres, p.z / metres};
        } else {
            kb::Vec3 along = glm::normalize(glm::cross(kb::kUp, n));
            mesh.uvs[i] = {glm::dot(p, along) / metres, p.y / metres};
        }
    }
    ++mesh.version;
}

namespace {

/// A triangle cut by a tile's four edges. A convex polygon gains at most one
/// corner a cut; even one that rounding has made zigzag grows at most by half
/// (each kept corner can bring two crossings), 3, 4, 6, 9, 13: 16 always fit.
struct Polygon {
    std::array<kb::Vec3, 16> corners;
    size_t size = 0;
};

/// Keeps the part of a polygon on the side where sign * (coord - limit) >= 0.
Polygon clip(const Polygon& poly, int axis, float limit, float sign) {
    Polygon out;
    for (size_t i = 0, n = poly.size; i < n; ++i) {
        const kb::Vec3& p = poly.corners[i];
        const kb::Vec3& q = poly.corners[(i + 1) % n];
        float dp = sign * (p[axis] - limit), dq = sign * (q[axis] - limit);
        if (dp >= 0) out.corners[out.size++] = p;
        if ((dp >= 0) != (dq >= 0)) out.corners[out.size++] = p + (q - p) * (dp / (dp - dq));
    }
    return out;
}

}  // namespace

std::map<TileKey, kb::Mesh> splitIntoTiles(const kb::Mesh& mesh, float size, kb::Vec2 origin) {
    std::map<TileKey, kb::Mesh> tiles;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        kb::Vec3 a = mesh.positions[mesh.indices[t]];
        kb::Vec3 b = mesh.positions[mesh.indices[t + 1]];
        kb::Vec3 c = mesh.positions[mesh.indices[t + 2]];
        kb::Vec3 n = glm::cross(b - a, c - a);
        auto cell = [&](float v, float o) { return static_cast<int>(std::floor((v - o) / size)); };
        int x0 = cell(std::min({a.x, b.x, c.x}), origin.x), x1 = cell(std::max({a.x, b.x, c.x}), origin.x);
        int z0 = cell(std::min({a.z, b.z, c.z}), origin.y), z1 = cell(std::max({a.z, b.z, c.z}), origin.y);
        // Most triangles lie inside one tile: where no edge of the tile cuts
        // them (the same test the clip makes), they go in whole, unclipped.
        if (x0 == x1 && z0 == z1) {
            const float lx = origin.x + x0 * size, lz = origin.y + z0 * size;
            auto inside = [&](const kb::Vec3& p) {
                return p.x - lx >= 0 && -(p.x - (lx + size)) >= 0 && p.z - lz >= 0 && -(p.z - (lz + size)) >= 0;
            };
            if (inside(a) && inside(b) && inside(c)) {
                addTriangle(tiles[{x0, z0}], a, b, c, n);
                continue;
            }
        }
        for (int ix = x0; ix <= x1; ++ix)
            for (int iz = z0; iz <= z1; ++iz) {
                Polygon poly;
                poly.corners[0] = a, poly.corners[1] = b, poly.corners[2] = c, poly.size = 3;
                float lx = origin.x + ix * size, lz = origin.y + iz * size;
                poly = clip(poly, 0, lx, 1);
                poly = clip(poly, 0, lx + size, -1);
                poly = clip(poly, 2, lz, 1);
                poly = clip(poly, 2, lz + size, -1);
                if (poly.size < 3) continue;
                kb::Mesh& tile = tiles[{ix, iz}];
                for (size_t k = 1; k + 1 < poly.size; ++k)
                    addTriangle(tile, poly.corners[0], poly.corners[k], poly.corners[k + 1], n);
            }
    }
    for (auto it = tiles.begin(); it != tiles.end();)
        it = it->second.indices.empty() ? tiles.erase(it) : std::next(it);
    return tiles;
}

void shiftPositions(kb::Mesh& mesh, kb::Vec3 origin) {
    for (kb::Vec3& p : mesh.positions) p -= origin;
    ++mesh.version;
}

}  // namespace content
