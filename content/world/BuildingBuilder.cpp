#include "content/world/BuildingBuilder.h"

#include <cmath>
#include <map>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"

namespace content {
namespace {

constexpr float kFacadeRepeatWidth = 12.f;   // metres of wall one facade texture covers (four windows)
constexpr float kBrickRepeatHeight = 12.f;   // four storeys of 3 m
constexpr float kOfficeRepeatHeight = 21.f;  // six storeys
constexpr float kOfficeFrom = 26.f;          // buildings this tall get glass fronts

/// A quad with texture coordinates, wound to face `facing`.
void quad(kb::Mesh& m, const kb::Vec3 (&p)[4], const kb::Vec2 (&uv)[4], kb::Vec3 facing) {
    uint32_t base = static_cast<uint32_t>(m.positions.size());
    for (int i = 0; i < 4; ++i) {
        m.positions.push_back(p[i]);
        m.normals.push_back(facing);
        m.uvs.push_back(uv[i]);
    }
    bool along = glm::dot(glm::cross(p[1] - p[0], p[2] - p[0]), facing) > 0;
    if (along) m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    else m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

void addBuilding(kb::Mesh& walls, kb::Mesh& roofs, const Building& b, float repeatHeight) {
    kb::Quat turn = kb::eulerToQuat({0, b.yaw, 0});
    kb::Vec3 half = b.size * 0.5f;
    kb::Vec3 corner[4];
    const float signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) corner[i] = b.centre + turn * kb::Vec3(signs[i][0] * half.x, 0, signs[i][1] * half.z);
    const kb::Vec3 up{0, b.size.y, 0};
    for (int i = 0; i < 4; ++i) {
        kb::Vec3 a = corner[i], c = corner[(i + 1) % 4];
        kb::Vec3 side = c - a;
        float len = glm::length(side);
        kb::Vec3 out = glm::normalize(glm::cross(kb::kUp, side));
        if (glm::dot(out, a - b.centre) < 0) out = -out;
        float u = len / kFacadeRepeatWidth, v = b.size.y / repeatHeight;
        quad(walls, {a, c, c + up, a + up}, {{0, 0}, {u, 0}, {u, v}, {0, v}}, out);
    }
    quad(roofs, {corner[0] + up, corner[1] + up, corner[2] + up, corner[3] + up}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, kb::kUp);
}

}  // namespace

kb::GameObject& buildBuildings(kb::Runtime& rt, kb::Transform& parent, const CityMap& city, CityMaterials& materials) {
    kb::GameObject& root = rt.createObject("Buildings", &parent);
    // One merged mesh per facade material, in the order the materials are
    // first used (not by address, which would make the renderers' order differ
    // from build to build).
    std::vector<std::pair<kb::MaterialPtr, kb::Mesh>> walls;
    std::map<const kb::Material*, size_t> wallIndex;
    kb::Mesh roofs;
    // Walls and roofs only draw (each building's box collider is its body): a
    // run that draws nothing keeps the same objects with empty meshes.
    const bool drawn = rt.presenting();
    for (size_t i = 0; i < city.buildings.size(); ++i) {
        const Building& b = city.buildings[i];
        bool office = b.size.y >= kOfficeFrom;
        kb::MaterialPtr mat = materials.facade(b.color, office);
        auto [slot, added] = wallIndex.try_emplace(mat.get(), walls.size());
        if (added) walls.emplace_back(mat, kb::Mesh{});
        auto& entry = walls[slot->second];
        if (drawn) addBuilding(entry.second, roofs, b, office ? kOfficeRepeatHeight : kBrickRepeatHeight);

        kb::GameObject& body = rt.createObject("Building " + std::to_string(i), &root.transform());
        body.transform().setPositionAndRotation(b.centre, kb::eulerToQuat({0, b.yaw, 0}));
        body.addComponent<kb::BoxCollider>(kb::Vec3(0, b.size.y * 0.5f, 0), b.size);
    }
    int n = 0;
    for (auto& entry : walls) {
        auto mesh = std::make_shared<kb::Mesh>(std::move(entry.second));
        mesh->name = "City Facades " + std::to_string(n);
        rt.createObject("Facades " + std::to_string(n++), &root.transform()).addComponent<kb::MeshRenderer>(mesh, entry.first);
    }
    if (!city.buildings.empty()) {  // every building has a roof
        auto mesh = std::make_shared<kb::Mesh>(std::move(roofs));
        mesh->name = "City Roofs";
        rt.createObject("Roofs", &root.transform()).addComponent<kb::MeshRenderer>(mesh, materials.roof);
    }
    return root;
}

}  // namespace content
