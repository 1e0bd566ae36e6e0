#pragma once
// Building blocks of the city's static meshes: flat-shaded triangles added with
// the winding the renderer expects, planar texture coordinates in metres, and the
// cut into square tiles so no collider or renderer spans the whole city (large
// triangles lose precision in the physics and cannot be culled).

#include <map>
#include <utility>

#include "platform/math/Math.h"
#include "platform/render/Mesh.h"

namespace content {

/// Adds a triangle with its own three vertices, wound so that it faces `facing`.
void addTriangle(kb::Mesh& mesh, kb::Vec3 a, kb::Vec3 b, kb::Vec3 c, kb::Vec3 facing);
/// Adds the quad a-b-c-d (in order round its edge) facing `facing`.
void addQuad(kb::Mesh& mesh, kb::Vec3 a, kb::Vec3 b, kb::Vec3 c, kb::Vec3 d, kb::Vec3 facing);

/// Sets texture coordinates from world positions: tops and floors by x and z,
/// walls by their run along the ground and height; one repeat per `metres`.
void planarUVs(kb::Mesh& mesh, float metres);

/// Key of a tile: column along x and row along z from the grid's origin.
using TileKey = std::pair<int, int>;

/// Cuts a mesh along a square grid of `size` metres starting at `origin` (x, z);
/// every triangle is clipped to the tiles it covers. Positions stay in world space.
std::map<TileKey, kb::Mesh> splitIntoTiles(const kb::Mesh& mesh, float size, kb::Vec2 origin);

/// Moves every position by -origin (so a tile's mesh can sit at its tile's object).
void shiftPositions(kb::Mesh& mesh, kb::Vec3 origin);

}  // namespace content
