#include "content/world/TreeBuilder.h"

#include <cmath>
#include <cstdint>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"

namespace content {
namespace {

/// Broadleaf or conifer, from the tree's place, so a street mixes the two the
/// same way on every run.
bool isConifer(const Tree& t) {
    const auto cx = static_cast<uint32_t>(static_cast<int32_t>(std::floor(t.position.x * 0.37f)));
    const auto cz = static_cast<uint32_t>(static_cast<int32_t>(std::floor(t.position.z * 0.53f)));
    return ((cx * 73856093u) ^ (cz * 19349663u)) % 3u == 0;
}

glm::mat4 placedTreePart(const kb::Vec3& centre, const kb::Vec3& size) {
    return glm::translate(glm::mat4(1.f), centre) * glm::scale(glm::mat4(1.f), size);
}

/// Every tree's parts merged into the three city-wide meshes.
void mergeTrees(const CityMap& city, kb::Mesh& trunks, kb::Mesh& crowns, kb::Mesh& needles, size_t conifers,
                size_t broadleaves) {
    // Unit parts scaled per tree and merged: one mesh (one draw) per material.
    kb::MeshPtr trunk = kb::primitives::cylinder(0.5f, 1.f, 5);
    kb::MeshPtr blob = kb::primitives::sphere(0.5f, 7, 5);
    kb::MeshPtr tier = kb::primitives::cone(0.5f, 1.f, 7);
    // Sized once: growing three city-wide meshes part by part copied each many times.
    auto reserve = [](kb::Mesh& into, const kb::Mesh& part, size_t copies) {
        into.positions.reserve(part.positions.size() * copies);
        into.normals.reserve(part.normals.size() * copies);
        into.uvs.reserve(part.uvs.size() * copies);
        into.indices.reserve(part.indices.size() * copies);
    };
    reserve(trunks, *trunk, city.trees.size());
    reserve(crowns, *blob, broadleaves * 3);
    reserve(needles, *tier, conifers * 3);
    const float base = city.vergeHeight;
    for (const Tree& t : city.trees) {
        const float h = t.height;
        const kb::Vec3 foot{t.position.x, base, t.position.z};
        if (isConifer(t)) {
            // A short trunk under three overlapping tiers narrowing to the top.
            const float trunkHeight = h * 0.3f;
            kb::primitives::append(trunks, *trunk, placedTreePart(foot + kb::Vec3(0, trunkHeight * 0.5f, 0), {0.3f, trunkHeight, 0.3f}));
            const float tiers[3][3] = {{0.62f, 0.42f, 0.25f}, {0.48f, 0.36f, 0.50f}, {0.32f, 0.30f, 0.78f}};
            for (const auto& [width, height, at] : tiers)
                kb::primitives::append(needles, *tier,
                                       placedTreePart(foot + kb::Vec3(0, h * at, 0), {h * width * 0.7f, h * height, h * width * 0.7f}));
        } else {
            // A trunk into a crown of three clusters: a broad lower one, one
            // leaning to the side and a small top, so the outline is not a ball.
            const float trunkHeight = h * 0.45f;
            kb::primitives::append(trunks, *trunk, placedTreePart(foot + kb::Vec3(0, trunkHeight * 0.5f, 0), {0.34f, trunkHeight, 0.34f}));
            const float lean = (static_cast<int>(std::fabs(t.position.x + t.position.z)) % 2 ? 1.f : -1.f) * h * 0.08f;
            const float w = h * 0.55f;
            kb::primitives::append(crowns, *blob, placedTreePart(foot + kb::Vec3(0, h * 0.58f, 0), {w, h * 0.38f, w}));
            kb::primitives::append(crowns, *blob,
                                   placedTreePart(foot + kb::Vec3(lean, h * 0.74f, -lean * 0.6f), {w * 0.78f, h * 0.34f, w * 0.78f}));
            kb::primitives::append(crowns, *blob, placedTreePart(foot + kb::Vec3(-lean * 0.4f, h * 0.9f, lean * 0.3f), {w * 0.5f, h * 0.24f, w * 0.5f}));
        }
    }
}

}  // namespace

kb::GameObject& buildTrees(kb::Runtime& rt, kb::Transform& parent, const CityMap& city, const CityMaterials& materials) {
    kb::GameObject& root = rt.createObject("Trees", &parent);
    if (city.trees.empty()) return root;
    auto trunks = std::make_shared<kb::Mesh>();
    auto crowns = std::make_shared<kb::Mesh>();
    auto needles = std::make_shared<kb::Mesh>();
    trunks->name = "City Tree Trunks";
    crowns->name = "City Tree Crowns";
    needles->name = "City Conifer Crowns";
    size_t conifers = 0;
    for (const Tree& t : city.trees) conifers += isConifer(t) ? 1 : 0;
    const size_t broadleaves = city.trees.size() - conifers;
    // Trees only draw (no collider): a run that draws nothing keeps the same
    // objects with empty meshes and skips merging thousands of parts.
    if (rt.presenting()) mergeTrees(city, *trunks, *crowns, *needles, conifers, broadleaves);
    rt.createObject("Trunks", &root.transform()).addComponent<kb::MeshRenderer>(trunks, materials.trunk);
    if (broadleaves > 0)
        rt.createObject("Crowns", &root.transform()).addComponent<kb::MeshRenderer>(crowns, materials.crown);
    if (conifers > 0)
        rt.createObject("ConiferCrowns", &root.transform()).addComponent<kb::MeshRenderer>(needles, materials.conifer);
    return root;
}

}  // namespace content
