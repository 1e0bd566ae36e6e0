#include "content/world/CityBuilder.h"

#include <cmath>
#include <string>

#include "content/world/BuildingBuilder.h"
#include "content/world/CityGround.h"
#include "content/world/CityMaterials.h"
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

/// One tile object: the mesh drawn and, when solid, the same triangles as its collider.
void tileObject(kb::Runtime& rt, kb::Transform& parent, const TileGrid& grid, const char* layer, TileKey key,
                kb::Mesh&& mesh, float uvMetres, const kb::MaterialPtr& material, bool solid, const char* tag) {
    planarUVs(mesh, uvMetres);
    kb::Vec3 centre = tileCentre(grid, key);
    shiftPositions(mesh, centre);
    mesh.name = "City " + tileName(layer, key);
    auto shared = std::make_shared<kb::Mesh>(std::move(mesh));
    kb::GameObject& obj = rt.createObject(tileName(layer, key), &parent);
    obj.transform().setLocalPosition(centre);
    if (tag) obj.setTag(tag);
    obj.addComponent<kb::MeshRenderer>(shared, material);
    if (solid) {
        std::vector<int> indices(shared->indices.begin(), shared->indices.end());
        obj.addComponent<kb::MeshCollider>(shared->positions, std::move(indices));
    }
}

void tiledLayer(kb::Runtime& rt, kb::Transform& parent, const TileGrid& grid, const char* layer, const kb::Mesh& mesh,
                float uvMetres, const kb::MaterialPtr& material, bool solid, const char* tag = nullptr) {
    for (auto& [key, tile] : splitIntoTiles(mesh, kTileSize, grid.origin))
        tileObject(rt, parent, grid, layer, key, std::move(tile), uvMetres, material, solid, tag);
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
            tileObject(rt, roads.transform(), grid, "Road", {ix, iz}, std::move(tile), 6.f, mats.asphalt, true, nullptr);
        }
    kb::GameObject& paint = rt.createObject("Markings", &root.transform());
    tiledLayer(rt, paint.transform(), grid, "Markings", meshes.markings, 1.f, mats.paint, false);

    kb::GameObject& pavements = rt.createObject("Pavements", &root.transform());
    tiledLayer(rt, pavements.transform(), grid, "Pavement", meshes.pavement, 2.f, mats.pavement, true);

    // The verge: grass raised behind the pavement. A bus that leaves the road and
    // crosses the pavement meets its wall with the body: that contact fails the level.
    kb::GameObject& verges = rt.createObject("Verges", &root.transform());
    tiledLayer(rt, verges.transform(), grid, "Verge", meshes.vergeTop, 8.f, mats.grass, true, kGroundTag);
    tiledLayer(rt, verges.transform(), grid, "Verge Wall", meshes.vergeWalls, 2.f, mats.vergeWall, true, kGroundTag);

    auto fields = std::make_shared<kb::Mesh>(std::move(meshes.outskirts));
    fields->name = "City Outskirts";
    rt.createObject("Outskirts", &root.transform()).addComponent<kb::MeshRenderer>(fields, mats.outskirts);
}

}  // namespace

kb::GameObject& buildCity(kb::Runtime& rt, const CityMap& map) {
    // The builder takes hand-made maps too: check them as the loader checks a file.
    CityMap city = map;
    validateCity(city);
    RoadLayout layout(city);
    CityMaterials materials = makeCityMaterials();

    kb::Runtime::BuildScope scope(rt);
    kb::GameObject& root = rt.createObject("City");
    buildGround(rt, root, city, layout, materials);
    buildBuildings(rt, root.transform(), city, materials);
    buildTrees(rt, root.transform(), city, materials);
    kb::GameObject& stops = rt.createObject("Stops", &root.transform());
    for (const StopSite& stop : city.stops) buildStopFurniture(rt, stops.transform(), stop, city, materials);
    return root;
}

}  // namespace content
