#pragma once
// A triangle-mesh collider for roads and terrain. Meant for static objects:
// under a moving body it only suits a kinematic one.

#include <utility>
#include <vector>

#include "platform/physics/Collider.h"

namespace kb {

class MeshCollider : public Collider {
    KB_COMPONENT(MeshCollider)
public:
    MeshCollider() = default;
    MeshCollider(std::vector<Vec3> vertices, std::vector<int> indices)
        : vertices_(std::move(vertices)), indices_(std::move(indices)) {}

    const std::vector<Vec3>& vertices() const { return vertices_; }
    /// Three vertex indices per triangle. Triangles naming a missing vertex
    /// are logged and left out.
    const std::vector<int>& indices() const { return indices_; }
    void setMesh(std::vector<Vec3> vertices, std::vector<int> indices) {
        vertices_ = std::move(vertices);
        indices_ = std::move(indices);
        shapeChanged();
    }

    ShapeDesc shape() const override {
        ShapeDesc d;
        d.kind = ShapeDesc::Kind::Mesh;
        d.vertices = &vertices_;
        d.indices = &indices_;
        return d;
    }

private:
    std::vector<Vec3> vertices_;
    std::vector<int> indices_;
};

}  // namespace kb
