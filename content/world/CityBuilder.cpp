#include "content/world/CityBuilder.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "content/world/BuildingBuilder.h"
#include "content/world/CityGround.h"
#include "content/world/CityMaterials.h"
#include "content/world/CityShadows.h"
#include "content/world/MeshTiles.h"
#include "content/world/RoadLayout.h"
#include "content/world/StopFurniture.h"
#include "content/world/TreeBuilder.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshRenderer.h"

namespace content {
namespace {

/// Tiles of ground no larger than this (wheel rays lose precision on huge shapes).
constexpr float kTileSize = 100.f;
const char* const kGroundTag = "GroundCollider";

struct TileGrid {
    kb::Vec2 origin;
    int columns, rows;
};

TileGrid gridOf(const CityMap& city) {
    return {{city.extentMin.x, city.extentMin.z}, int(std::ceil((city.extentMax.x - city.extentMin.x) / kTileSize)),
            int(std::ceil((city.extentMax.z - city.extentMin.z) / kTileSize))};
}

kb::Vec3 tileCentre(const TileGrid& grid, TileKey key) {
    return {grid.origin.x + (key.first + 0.5f) * kTileSize, 0, grid.origin.y + (key.second + 0.5f) * kTileSize};
}

std::string tileName(const char* layer, TileKey key) {
    return std::string(layer) + " " + std::to_string(key.first) + "," + std::to_string(key.second);
}

/// Prepares a tile's mesh for its object at the tile centre: texture coordinates
/// from world positions, then positions relative to the centre.
kb::MeshPtr tileMesh(kb::Mesh&& mesh, const TileGrid& grid, TileKey key, const char* layer, float uvMetres) {
    planarUVs(mesh, uvMetres);
    shiftPositions(mesh, tileCentre(grid, key));
    mesh.name = "City " + tileName(layer, key);
    return std::make_shared<kb::Mesh>(std::move(mesh));
}

kb::GameObject& tileObject(kb::Runtime& rt, kb::Transform& parent, const TileGrid& grid, const char* layer, TileKey key,
                           const kb::MeshPtr& mesh, const kb::MaterialPtr& material, const char* tag) {
    kb::GameObject& obj = rt.createObject(tileName(layer, key), &parent);
    obj.transform().setLocalPosition(tileCentre(grid, key));
    if (tag) obj.setTag(tag);
    if (!mesh->indices.empty()) obj.addComponent<kb::MeshRenderer>(mesh, material);
    return obj;
}

/// The tile's triangles as a static collider of its object.
void collide(kb::GameObject& obj, std::initializer_list<const kb::Mesh*> meshes) {
    std::vector<kb::Vec3> vertices;
    std::vector<int> indices;
    for (const kb::Mesh* m : meshes) {
        int base = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), m->positions.begin(), m->positions.end());
        for (uint32_t i : m->indices) indices.push_back(base + static_cast<int>(i));
    }
    obj.addComponent<kb::MeshCollider>(std::move(vertices), std::move(indices));
}

void tiledLayer(kb::Runtime& rt, kb::Transform& parent, const TileGrid& grid, const char* layer, const kb::Mesh& mesh,
                float uvMetres, const kb::MaterialPtr& material, bool solid) {
    for (auto& [key, tile] : splitIntoTiles(mesh, kTileSize, grid.origin)) {
        kb::MeshPtr m = tileMesh(std::move(tile), grid, key, layer, uvMetres);
        kb::GameObject& obj = tileObject(rt, parent, grid, layer, key, m, material, nullptr);
        if (solid) collide(obj, {m.get()});
    }
}

void buildGround(kb::Runtime& rt, kb::GameObject& root, const CityMap& city, const RoadLayout& layout,
                 const CityMaterials& mats) {
    const TileGrid grid = gridOf(city);
    GroundMeshes meshes = buildGroundMeshes(city, layout);

    // The road surface: one flat plane at y = 0 over the whole city, in tiles; the
    // pavements and verges stand on it. Not tagged: driving on it is the game.
    kb::GameObject& roads = rt.createObject("Roads", &root.transform());
    for (int ix = 0; ix < grid.columns; ++ix)
        for (int iz = 0; iz < grid.rows; ++iz) {
            float x0 = grid.origin.x + ix * kTileSize, z0 = grid.origin.y + iz * kTileSize;
            float x1 = std::min(x0 + kTileSize, city.extentMax.x), z1 = std::min(z0 + kTileSize, city.extentMax.z);
            kb::Mesh tile;
            addQuad(tile, {x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}, kb::kUp);
            kb::MeshPtr m = tileMesh(std::move(tile), grid, {ix, iz}, "Road", 6.f);
            collide(tileObject(rt, roads.transform(), grid, "Road", {ix, iz}, m, mats.asphalt, nullptr), {m.get()});
        }
    kb::GameObject& paint = rt.createObject("Markings", &root.transform());
    tiledLayer(rt, paint.transform(), grid, "Markings", meshes.markings, 1.f, mats.paint, false);

    kb::GameObject& pavements = rt.createObject("Pavements", &root.transform());
    tiledLayer(rt, pavements.transform(), grid, "Pavement", meshes.pavement, 2.f, mats.pavement, true);

    // The verge: grass raised behind the pavement. A bus that leaves the road and
    // crosses the pavement meets its wall with the body: that contact fails the
    // level. Grass and wall draw with their own materials but share one collider
    // per tile (fewer static colliders to keep in step).
    kb::GameObject& verges = rt.createObject("Verges", &root.transform());
    auto tops = splitIntoTiles(meshes.vergeTop, kTileSize, grid.origin);
    auto walls = splitIntoTiles(meshes.vergeWalls, kTileSize, grid.origin);
    for (auto& [key, wall] : walls) tops.try_emplace(key);  // a tile may hold wall and no grass
    for (auto& [key, top] : tops) {
        kb::MeshPtr grass = tileMesh(std::move(top), grid, key, "Verge", 8.f);
        kb::GameObject& obj = tileObject(rt, verges.transform(), grid, "Verge", key, grass, mats.grass, kGroundTag);
        auto w = walls.find(key);
        if (w == walls.end()) {
            collide(obj, {grass.get()});
            continue;
        }
        kb::MeshPtr wall = tileMesh(std::move(w->second), grid, key, "Verge Wall", 2.f);
        collide(obj, {grass.get(), wall.get()});
        kb::GameObject& face = rt.createObject("Wall", &obj.transform());
        face.setTag(kGroundTag);
        face.addComponent<kb::MeshRenderer>(wall, mats.vergeWall);
    }

    auto fields = std::make_shared<kb::Mesh>(std::move(meshes.outskirts));
    fields->name = "City Outskirts";
    rt.createObject("Outskirts", &root.transform()).addComponent<kb::MeshRenderer>(fields, mats.outskirts);
}

}  // namespace

kb::GameObject& buildCity(kb::Runtime& rt, const CityMap& map, CityCheck check) {
    // The builder takes hand-made maps too: check them as the loader checks a file.
    CityMap checked;
    if (check == CityCheck::Check) {
        checked = map;
        validateCity(checked);
    }
    const CityMap& city = check == CityCheck::Check ? checked : map;
    RoadLayout layout(city);
    CityMaterials materials = makeCityMaterials();

    kb::Runtime::BuildScope scope(rt);
    kb::GameObject& root = rt.createObject("City");
    buildGround(rt, root, city, layout, materials);
    buildBuildings(rt, root.transform(), city, materials);
    buildTrees(rt, root.transform(), city, materials);
    buildCityShadows(rt, root.transform(), city);
    kb::GameObject& stops = rt.createObject("Stops", &root.transform());
    for (const StopSite& stop : city.stops) buildStopFurniture(rt, stops.transform(), stop, city, materials);
    return root;
}

}  // namespace content
