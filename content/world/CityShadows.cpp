#include "content/world/CityShadows.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "content/world/ContactShadows.h"
#include "content/world/CityShadowRange.h"
#include "content/world/MeshTiles.h"
#include "platform/render/MeshRenderer.h"

namespace content {

namespace {

constexpr float kBuildingShadowSpread = 2.2f;  // metres the shade at a wall's foot reaches out
constexpr float kCrownShadowShare = 0.3f;     // a tree's shadow radius per metre of its height

TileKey tileOf(const kb::Vec3& p) {
    return {static_cast<int>(std::floor(p.x / kShadowTileSize)), static_cast<int>(std::floor(p.z / kShadowTileSize))};
}

}  // namespace

kb::GameObject& buildCityShadows(kb::Runtime& rt, kb::Transform& parent, const CityMap& city) {
    kb::GameObject& root = rt.createObject("Shadows", &parent);
    std::map<TileKey, kb::Mesh> tiles;  // ordered, so the objects come in the same order every run
    // Shade only draws: a run that draws nothing makes the same tiles and
    // objects but leaves their meshes empty.
    const bool drawn = rt.presenting();
    for (const Building& b : city.buildings) {
        kb::Mesh& tile = tiles[tileOf(b.centre)];
        if (drawn)
            addSoftRect(tile, b.centre + kb::Vec3(0, kShadowLift, 0), {b.size.x * 0.5f, b.size.z * 0.5f}, b.yaw,
                        kBuildingShadowSpread, ShadowStrength::Dark, false, 2);
    }
    for (const Tree& t : city.trees) {
        const kb::Vec3 foot{t.position.x, city.vergeHeight + kShadowLift, t.position.z};
        kb::Mesh& tile = tiles[tileOf(foot)];
        if (drawn) addSoftDisc(tile, foot, t.height * kCrownShadowShare, ShadowStrength::Medium);
    }
    auto& range = root.addComponent<CityShadowRange>();
    for (auto& [key, mesh] : tiles) {
        const std::string name = "Shadows " + std::to_string(key.first) + "," + std::to_string(key.second);
        auto shared = std::make_shared<kb::Mesh>(std::move(mesh));
        shared->name = "City " + name;
        kb::GameObject& tile = rt.createObject(name, &root.transform());
        auto& renderer = tile.addComponent<kb::MeshRenderer>(shared, contactShadowMaterial());
        renderer.castShadows = false;
        renderer.setEnabled(false);  // until the range has seen the viewer
        const auto [low, high] = shared->bounds();
        range.tiles.push_back({renderer, low, high});
    }
    return root;
}

}  // namespace content
