#include "content/world/TreeBuilder.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"

namespace content {

kb::GameObject& buildTrees(kb::Runtime& rt, kb::Transform& parent, const CityMap& city, const CityMaterials& materials) {
    kb::GameObject& root = rt.createObject("Trees", &parent);
    if (city.trees.empty()) return root;
    // One unit trunk and crown, scaled per tree.
    kb::MeshPtr trunk = kb::primitives::cylinder(0.5f, 1.f, 8);
    kb::MeshPtr crown = kb::primitives::sphere(0.5f, 10, 7);
    auto trunks = std::make_shared<kb::Mesh>();
    auto crowns = std::make_shared<kb::Mesh>();
    trunks->name = "City Tree Trunks";
    crowns->name = "City Tree Crowns";
    const float base = city.vergeHeight;
    for (const Tree& t : city.trees) {
        float trunkHeight = t.height * 0.45f;
        float width = t.height * 0.55f;
        kb::Vec3 foot{t.position.x, base, t.position.z};
        glm::mat4 mt = glm::translate(glm::mat4(1.f), foot + kb::Vec3(0, trunkHeight * 0.5f, 0)) *
                       glm::scale(glm::mat4(1.f), {0.35f, trunkHeight, 0.35f});
        kb::primitives::append(*trunks, *trunk, mt);
        glm::mat4 mc = glm::translate(glm::mat4(1.f), foot + kb::Vec3(0, trunkHeight + t.height * 0.3f, 0)) *
                       glm::scale(glm::mat4(1.f), {width, t.height * 0.65f, width});
        kb::primitives::append(*crowns, *crown, mc);
    }
    rt.createObject("Trunks", &root.transform()).addComponent<kb::MeshRenderer>(trunks, materials.trunk);
    rt.createObject("Crowns", &root.transform()).addComponent<kb::MeshRenderer>(crowns, materials.crown);
    return root;
}

}  // namespace content
