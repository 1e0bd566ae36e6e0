#pragma once
// Triangle meshes: primitives made by platform/render/Primitives.h and static
// meshes that content builds (roads, terrain, kerbs).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace kb {

struct Mesh {
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;  ///< one per position (may be empty: flat shading)
    std::vector<Vec2> uvs;      ///< one per position (may be empty)
    std::vector<uint32_t> indices;
    int version = 0;  ///< changes whenever the data changes

    /// Axis-aligned bounds of the positions (min, max).
    std::pair<Vec3, Vec3> bounds() const;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace kb
