#pragma once
// Meshes made in code: the primitive shapes every scene is built from (the
// bus body, wheels, passengers, kerbs, buildings) and a few helpers content
// uses to build static meshes (a road strip along a polyline, merging parts).
//
// Winding: seen from the side its normal points to, a triangle's corners run
// clockwise on screen, i.e. cross(b - a, c - a) is the outward normal in the
// engine's left-handed world (x right, y up, z forward). The renderer culls
// the other side, so every mesh built here is closed toward its normals.

#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Mesh.h"

namespace kb::primitives {

/// A box centred on the origin with the given full size; 24 vertices so each
/// face has its own normal, uvs 0..1 per face.
MeshPtr box(const Vec3& size = {1, 1, 1});
/// A flat rectangle in the xz plane facing +y, centred on the origin, split
/// into cells × cells quads (at least 1); uvs 0..1 over the whole plane.
MeshPtr plane(const Vec2& size = {10, 10}, int cells = 1);
/// A rectangle in the xy plane facing -z (toward a camera looking along +z),
/// for signs, billboards and screens.
MeshPtr quad(const Vec2& size = {1, 1});
/// An upright cylinder (axis y) centred on the origin, with caps.
/// Segments are clamped to at least 3.
MeshPtr cylinder(float radius = 0.5f, float height = 2.f, int segments = 24);
/// An upright cone (axis y) centred on the origin: a capped base of the radius
/// at -height/2 and the apex at +height/2. Segments are clamped to at least 3.
MeshPtr cone(float radius = 0.5f, float height = 1.f, int segments = 16);
/// A UV sphere centred on the origin (segments >= 3 around, rings >= 2 up).
MeshPtr sphere(float radius = 0.5f, int segments = 24, int rings = 16);
/// An upright capsule (axis y), total height including both half-spheres;
/// a height below 2 × radius gives a sphere.
MeshPtr capsule(float radius = 0.5f, float height = 2.f, int segments = 24, int rings = 8);

/// A flat strip of the given width along a polyline on the ground, facing up:
/// uv.x runs 0 (left edge) to 1 (right edge) across, uv.y counts metres along
/// the line divided by uvLength, so a road texture repeats every uvLength
/// metres. Corners are mitred (the mitre is capped at 4 × the half width).
/// Fewer than two distinct points give an empty mesh.
MeshPtr roadStrip(const std::vector<Vec3>& points, float width, float uvLength = 10.f);

/// Appends part to into, with the part's positions and normals transformed by
/// the matrix (static batching of content: many kerbs, one mesh). Bumps the
/// version of into.
void append(Mesh& into, const Mesh& part, const Mat4& transform = Mat4(1.f));
/// Replaces the normals with area-weighted vertex normals from the triangles.
void recalculateNormals(Mesh& mesh);

}  // namespace kb::primitives
