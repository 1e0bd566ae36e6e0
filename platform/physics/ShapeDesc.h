#pragma once
// A collider's shape in plain numbers, in its object's local frame before
// scale. The physics world turns it into a Bullet shape; collider classes
// never see Bullet.

#include <vector>

#include "platform/math/Math.h"

namespace kb {

/// The geometry of one collider.
struct ShapeDesc {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vec3 centre{0};         ///< offset from the object's origin (box, sphere, capsule)
    Vec3 size{1};           ///< box: full edge lengths
    float radius = 0.5f;    ///< sphere, capsule
    float height = 2.f;     ///< capsule: end to end, caps included
    int axis = 1;           ///< capsule: 0 = x, 1 = y, 2 = z
    const std::vector<Vec3>* vertices = nullptr;  ///< mesh
    const std::vector<int>* indices = nullptr;    ///< mesh: three per triangle
};

}  // namespace kb
