#pragma once
// What a walking mesh is built from: a soup of world-space triangles whose
// upward faces are walkable (pavements, crossings, bays), and the carves that
// change it while a level runs (a parked bus: an obstacle with a floor of its
// own and door links).

#include <vector>

#include "platform/math/Math.h"

namespace kb {

/// Walkable surfaces as world-space triangles (counter-clockwise seen from
/// above or either winding: the builder accepts both).
struct NavGeometry {
    std::vector<Vec3> vertices;
    std::vector<int> indices;  ///< three per triangle

    void addTriangle(const Vec3& a, const Vec3& b, const Vec3& c);
    /// Two triangles a-b-c, a-c-d.
    void addQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d);
    void append(const NavGeometry& other);
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
};

/// A link a walker crosses in a straight line where the mesh itself does not
/// join (a bus door: from the pavement to the aisle). Walked both ways.
struct NavLink {
    Vec3 from{0};
    Vec3 to{0};
    float radius = 0.6f;  ///< how far from each end the mesh may lie
};

/// A change cut into the mesh at a pose: nothing is walkable inside the
/// footprint from `bottom` up to `top`, then the floor triangles are added and
/// the links join them to the rest.
struct NavCarve {
    std::vector<Vec3> footprint;  ///< convex outline on the ground plane (y ignored), world space
    float bottom = -1.f;          ///< world heights of the cut
    float top = 0.f;
    NavGeometry floor;            ///< walkable inside the footprint (world space)
    std::vector<NavLink> links;
};

}  // namespace kb
