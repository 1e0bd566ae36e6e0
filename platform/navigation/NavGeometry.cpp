/*
 * Grows a triangle soup by adding vertices at the end and pointing new indices at them, without
 * merging equal vertices.
 */
#include "platform/navigation/NavGeometry.h"

namespace kb {

void NavGeometry::addTriangle(const Vec3& a, const Vec3& b, const Vec3& c) {
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

void NavGeometry::addQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
    // With 4 vertices already there, the quad's triangles are 4,5,6 and 4,6,7.
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void NavGeometry::append(const NavGeometry& other) {
    // Taken before the insert: behind 10 vertices, the other soup's index 2 becomes 12.
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (int i : other.indices) indices.push_back(base + i);
}

}  // namespace kb
