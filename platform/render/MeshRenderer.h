#pragma once
// Draws a mesh with materials at its object's transform.

#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace kb {

class MeshRenderer : public Component {
    KB_COMPONENT(MeshRenderer)
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr m, MaterialPtr mat) : mesh(std::move(m)) { materials.push_back(std::move(mat)); }

    MeshPtr mesh;
    std::vector<MaterialPtr> materials;  ///< first one is the main material
    bool castShadows = true;

    /// The main (shared) material, or nullptr.
    Material* material() const { return materials.empty() ? nullptr : materials.front().get(); }
};

}  // namespace kb
