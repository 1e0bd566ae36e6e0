/*
 * Builds meshes for primitive shapes and road strips, and edits existing meshes by merging or by
 * recomputing normals. The shape functions fill a local Mesh through the helpers in the unnamed
 * namespace: vertices first, then triangles that refer to them by index. Corner order is not
 * tracked while building; orientToNormals turns the triangles at the end, so the vertex normals
 * must be right before it runs. Round shapes are stacks of equally long vertex rows joined by
 * stitchRings, which needs those rows to lie one after another in the vertex list.
 */
#include "platform/render/Primitives.h"

#include <algorithm>
#include <cmath>

namespace kb::primitives {

namespace {

constexpr float kPi = 3.14159265358979f;

// Pushes to all three channels together, so positions, normals and uvs stay the same length; the
// returned index is what the triangle helpers take.
uint32_t addVertex(Mesh& m, const Vec3& p, const Vec3& n, const Vec2& uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    return static_cast<uint32_t>(m.positions.size() - 1);
}

void addTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    m.indices.insert(m.indices.end(), {a, b, c});
}

/// Two triangles over corners a b c d (in order around the quad).
void addQuad(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    addTriangle(m, a, b, c);
    addTriangle(m, a, c, d);
}

/// Turns every triangle so its winding agrees with its vertex normals; lets
/// the shapes below be written without tracking the order of corners.
void orientToNormals(Mesh& m) {
    // Without one normal per position there is nothing to orient by, and the lookups below would
    // run past the end.
    if (m.normals.size() != m.positions.size()) return;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        // Only the sign against the summed normals matters, so neither vector is normalised. A
        // zero-area triangle gives 0 and keeps its order.
        Vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        Vec3 n = m.normals[a] + m.normals[b] + m.normals[c];
        if (glm::dot(face, n) < 0) std::swap(m.indices[t + 1], m.indices[t + 2]);
    }
}

// Last step of the shapes: orients the triangles while the mesh is still local, then moves it into
// shared ownership, so the caller's Mesh must not be used afterwards.
MeshPtr finish(Mesh&& m, const char* name) {
    orientToNormals(m);
    m.name = name;
    m.version = 1;
    return std::make_shared<Mesh>(std::move(m));
}

/// One face of a box: normal n, with "up" on the face; uvs read left to right
/// as seen from outside.
void boxFace(Mesh& m, const Vec3& half, const Vec3& n, const Vec3& up) {
    // For n = (0, 0, -1) and up = (0, 1, 0) this gives (1, 0, 0), the viewer's right when looking
    // at the face from outside.
    Vec3 right = glm::cross(up, -n);
    // With n and up along axes, each dot product picks one half extent. For half = (1, 2, 3) and n
    // = (1, 0, 0), up = (0, 1, 0): hn = 1, hr = 3, hu = 2.
    float hn = glm::dot(glm::abs(n), half);
    float hr = glm::dot(glm::abs(right), half);
    float hu = glm::dot(glm::abs(up), half);
    Vec3 c = n * hn;
    uint32_t i0 = addVertex(m, c - right * hr - up * hu, n, {0, 0});
    uint32_t i1 = addVertex(m, c + right * hr - up * hu, n, {1, 0});
    uint32_t i2 = addVertex(m, c + right * hr + up * hu, n, {1, 1});
    uint32_t i3 = addVertex(m, c - right * hr + up * hu, n, {0, 1});
    addQuad(m, i0, i1, i2, i3);
}

/// A ring of vertices at height y with radius r (for sphere-like shapes).
void ring(Mesh& m, int segments, float r, float y, const Vec3& centre, float v) {
    // Runs to i == segments on purpose: the last vertex repeats the first position with u = 1
    // instead of 0, so the texture does not run backwards across the closing quad.
    for (int i = 0; i <= segments; ++i) {
        float a = 2.f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        Vec3 dir(std::sin(a), 0, std::cos(a));
        Vec3 p = centre + Vec3(dir.x * r, y, dir.z * r);
        // The tiny upward nudge keeps normalize from dividing by zero when p equals the centre.
        // sphere and capsule overwrite these normals afterwards where they have a direction to
        // use.
        Vec3 n = glm::normalize(p - centre + Vec3(0, 1e-6f, 0));
        addVertex(m, p, n, {static_cast<float>(i) / static_cast<float>(segments), v});
    }
}

/// Joins consecutive rings of segments + 1 vertices starting at first.
/// Drops triangles whose doubled area is at most minArea (the halves of the
/// quads round a pole, whose corners coincide).
void dropDegenerateTriangles(Mesh& m, float minArea) {
    // Only the index list is rebuilt; the vertices stay, so existing vertex indices remain valid.
    std::vector<uint32_t> kept;
    kept.reserve(m.indices.size());
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vec3& a = m.positions[m.indices[t]];
        const Vec3& b = m.positions[m.indices[t + 1]];
        const Vec3& c = m.positions[m.indices[t + 2]];
        if (glm::length(glm::cross(b - a, c - a)) > minArea)
            kept.insert(kept.end(), {m.indices[t], m.indices[t + 1], m.indices[t + 2]});
    }
    m.indices = std::move(kept);
}

// Row r starts at first + r * stride, and no wrap-around is needed because each row carries its
// own seam vertex. With first = 0 and segments = 3 the stride is 4, and the first quad is 0, 1, 5,
// 4. The rings argument counts rows of vertices, one more than the bands between them.
void stitchRings(Mesh& m, uint32_t first, int segments, int rings) {
    uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (int r = 0; r + 1 < rings; ++r)
        for (int i = 0; i < segments; ++i) {
            uint32_t a = first + r * stride + i;
            addQuad(m, a, a + 1, a + 1 + stride, a + stride);
        }
}

/// A disc cap facing ny (+1 up, -1 down) at height y.
void cap(Mesh& m, float radius, float y, float ny, int segments) {
    Vec3 n(0, ny, 0);
    uint32_t centre = addVertex(m, {0, y, 0}, n, {0.5f, 0.5f});
    uint32_t first = static_cast<uint32_t>(m.positions.size());
    for (int i = 0; i <= segments; ++i) {
        float a = 2.f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        float s = std::sin(a), c = std::cos(a);
        addVertex(m, {s * radius, y, c * radius}, n, {0.5f + 0.5f * s, 0.5f + 0.5f * c});
    }
    // The same corner order serves both caps: it faces up, and finish turns the triangles of a cap
    // whose normal points down.
    for (int i = 0; i < segments; ++i) addTriangle(m, centre, first + i, first + i + 1);
}

}  // namespace

MeshPtr box(const Vec3& size) {
    Mesh m;
    // A negative size gives the same box as its positive counterpart.
    Vec3 half = glm::abs(size) * 0.5f;
    boxFace(m, half, {1, 0, 0}, {0, 1, 0});
    boxFace(m, half, {-1, 0, 0}, {0, 1, 0});
    boxFace(m, half, {0, 0, 1}, {0, 1, 0});
    boxFace(m, half, {0, 0, -1}, {0, 1, 0});
    // Top and bottom need another up vector: y is parallel to their normal, and the cross product
    // in boxFace would be zero.
    boxFace(m, half, {0, 1, 0}, {0, 0, 1});
    boxFace(m, half, {0, -1, 0}, {0, 0, 1});
    return finish(std::move(m), "Box");
}

MeshPtr plane(const Vec2& size, int cells) {
    Mesh m;
    // The upper limit bounds the vertex count, which grows with the square: 1024 cells already
    // make 1025 * 1025 = 1050625 vertices.
    cells = std::clamp(cells, 1, 1024);
    const Vec3 up(0, 1, 0);
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            float u = static_cast<float>(x) / static_cast<float>(cells);
            float v = static_cast<float>(z) / static_cast<float>(cells);
            addVertex(m, {(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y}, up, {u, v});
        }
    // The grid rows have the same layout as rings, cells + 1 vertices each, so the ring stitching
    // serves here too.
    stitchRings(m, 0, cells, cells + 1);
    return finish(std::move(m), "Plane");
}

MeshPtr quad(const Vec2& size) {
    Mesh m;
    const Vec3 n(0, 0, -1);
    float hx = size.x * 0.5f, hy = size.y * 0.5f;
    uint32_t a = addVertex(m, {-hx, -hy, 0}, n, {0, 0});
    uint32_t b = addVertex(m, {hx, -hy, 0}, n, {1, 0});
    uint32_t c = addVertex(m, {hx, hy, 0}, n, {1, 1});
    uint32_t d = addVertex(m, {-hx, hy, 0}, n, {0, 1});
    addQuad(m, a, b, c, d);
    return finish(std::move(m), "Quad");
}

MeshPtr cylinder(float radius, float height, int segments) {
    Mesh m;
    segments = std::clamp(segments, 3, 512);
    float h = height * 0.5f;
    uint32_t first = static_cast<uint32_t>(m.positions.size());
    for (int ringIndex = 0; ringIndex < 2; ++ringIndex) {
        float y = ringIndex == 0 ? -h : h;
        for (int i = 0; i <= segments; ++i) {
            float a = 2.f * kPi * static_cast<float>(i) / static_cast<float>(segments);
            Vec3 n(std::sin(a), 0, std::cos(a));
            addVertex(m, {n.x * radius, y, n.z * radius}, n,
                      {static_cast<float>(i) / static_cast<float>(segments), static_cast<float>(ringIndex)});
        }
    }
    // The side uses horizontal normals and the caps add their own rim vertices with vertical ones,
    // which keeps the edge between them sharp.
    stitchRings(m, first, segments, 2);
    cap(m, radius, h, 1.f, segments);
    cap(m, radius, -h, -1.f, segments);
    return finish(std::move(m), "Cylinder");
}

MeshPtr cone(float radius, float height, int segments) {
    Mesh m;
    segments = std::clamp(segments, 3, 512);
    float h = height * 0.5f;
    // The side's normal leans up by the slope; the apex is one point per
    // segment so each face keeps its own normal there.
    for (int ringIndex = 0; ringIndex < 2; ++ringIndex) {
        for (int i = 0; i <= segments; ++i) {
            float a = 2.f * kPi * static_cast<float>(i) / static_cast<float>(segments);
            // Perpendicular to the slope, which runs radius inward for height upward. With radius
            // 3 and height 4 the normal is 0.8 outward and 0.6 up.
            Vec3 n = glm::normalize(Vec3(std::sin(a) * height, radius, std::cos(a) * height));
            float r = ringIndex == 0 ? radius : 0.f;
            addVertex(m, {std::sin(a) * r, ringIndex == 0 ? -h : h, std::cos(a) * r}, n,
                      {static_cast<float>(i) / static_cast<float>(segments), static_cast<float>(ringIndex)});
        }
    }
    stitchRings(m, 0, segments, 2);
    // One triangle of each side quad has two corners at the apex and no area. The inner max keeps
    // the threshold above zero for a tiny radius. The cap is added afterwards, so its triangles
    // are not filtered.
    dropDegenerateTriangles(m, 1e-9f * std::max(radius * radius, 1e-6f));
    cap(m, radius, -h, -1.f, segments);
    return finish(std::move(m), "Cone");
}

MeshPtr sphere(float radius, int segments, int rings) {
    Mesh m;
    segments = std::clamp(segments, 3, 512);
    rings = std::clamp(rings, 2, 512);
    // Both poles count as rows, hence rings + 1 of them: rings = 2 gives heights of -radius, about
    // 0 and radius.
    for (int r = 0; r <= rings; ++r) {
        float phi = kPi * static_cast<float>(r) / static_cast<float>(rings);  // 0 bottom .. pi top
        float y = -std::cos(phi) * radius;
        ring(m, segments, std::sin(phi) * radius, y, {0, 0, 0}, static_cast<float>(r) / static_cast<float>(rings));
    }
    stitchRings(m, 0, segments, rings + 1);
    // The poles are rings of coincident points: drop their zero-area halves.
    dropDegenerateTriangles(m, 1e-9f * radius * radius);
    // Pole normals point straight out.
    for (size_t i = 0; i < m.positions.size(); ++i)
        if (glm::length(m.positions[i]) > 0) m.normals[i] = glm::normalize(m.positions[i]);
    return finish(std::move(m), "Sphere");
}

MeshPtr capsule(float radius, float height, int segments, int rings) {
    // No room for a straight part, so a sphere replaces it, with rings doubled because that count
    // covers both halves here.
    if (height <= 2.f * radius) {
        auto s = sphere(radius, segments, std::max(2, rings * 2));
        s->name = "Capsule";
        return s;
    }
    Mesh m;
    segments = std::clamp(segments, 3, 512);
    rings = std::clamp(rings, 1, 256);
    float straight = height * 0.5f - radius;  // half length of the cylinder part
    // Bottom half-sphere rings, then top: the gap between them is the cylinder.
    int total = 0;
    // Both halves include their equator row. These two rows have the same radius but different
    // centres, so the band stitched between them is the straight side.
    for (int half = 0; half < 2; ++half) {
        for (int r = 0; r <= rings; ++r) {
            float phi = 0.5f * kPi * static_cast<float>(r) / static_cast<float>(rings);  // 0 .. pi/2
            float angle = half == 0 ? phi : 0.5f * kPi + phi;                       // from the bottom pole
            float y = -std::cos(angle) * radius;
            Vec3 centre(0, half == 0 ? -straight : straight, 0);
            float ringRadius = std::sin(angle) * radius;
            // Height as a share of the whole capsule. With radius 0.5 and height 2 the bottom pole
            // gets 0, the equators 0.25 and 0.75, and the top pole 1.
            float v = (centre.y + y + height * 0.5f) / height;
            uint32_t first = static_cast<uint32_t>(m.positions.size());
            ring(m, segments, ringRadius, y, centre, v);
            // Normals come from the half-sphere's own centre.
            for (uint32_t i = first; i < m.positions.size(); ++i) {
                Vec3 d = m.positions[i] - centre;
                m.normals[i] = glm::length(d) > 0 ? glm::normalize(d) : Vec3(0, half == 0 ? -1 : 1, 0);
            }
            ++total;
        }
    }
    stitchRings(m, 0, segments, total);
    dropDegenerateTriangles(m, 1e-9f * radius * radius);
    return finish(std::move(m), "Capsule");
}

MeshPtr roadStrip(const std::vector<Vec3>& input, float width, float uvLength) {
    Mesh m;
    // Set before the early return below, so an empty strip also carries its name and version.
    m.name = "Road";
    m.version = 1;
    // Drop repeated points: they have no direction.
    std::vector<Vec3> pts;
    // Distance is measured in the xz plane against the last point kept, so a point straight above
    // it is dropped too. This guarantees rightOf a non-zero direction.
    for (const Vec3& p : input)
        if (pts.empty() || glm::length(Vec2(p.x - pts.back().x, p.z - pts.back().z)) > 1e-4f) pts.push_back(p);
    // Written as a negated comparison so that a NaN width is also rejected; uvLength is tested the
    // same way.
    if (pts.size() < 2 || !(width > 0)) return std::make_shared<Mesh>(std::move(m));
    if (!(uvLength > 0)) uvLength = 1.f;
    const Vec3 up(0, 1, 0);
    // Height is ignored, so the strip stays level across its width even on a slope. Heading along
    // +z gives +x as right.
    auto rightOf = [&](const Vec3& a, const Vec3& b) {
        Vec3 d = b - a;
        d.y = 0;
        return glm::normalize(glm::cross(up, glm::normalize(d)));
    };
    float half = width * 0.5f;
    float along = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        Vec3 right;
        float scale = 1.f;
        if (i == 0) {
            right = rightOf(pts[0], pts[1]);
        } else if (i + 1 == pts.size()) {
            right = rightOf(pts[i - 1], pts[i]);
        } else {
            Vec3 r0 = rightOf(pts[i - 1], pts[i]);
            Vec3 r1 = rightOf(pts[i], pts[i + 1]);
            Vec3 sum = r0 + r1;
            if (glm::length(sum) < 1e-4f) {
                right = r0;  // the line doubles back: no sensible mitre
            } else {
                right = glm::normalize(sum);
                // Dividing by the cosine of half the turn keeps the strip's width constant through
                // a corner. A 90 degree turn has cosine 0.707 and scale 1.414; below a cosine of
                // 0.25 the cap of 4 takes over.
                scale = std::min(1.f / std::max(glm::dot(right, r0), 1e-3f), 4.f);
            }
        }
        // Uses the full 3D length, climbs included, so the texture does not stretch on slopes. At
        // 25 along with uvLength 10, v is 2.5.
        if (i > 0) along += glm::length(pts[i] - pts[i - 1]);
        float v = along / uvLength;
        addVertex(m, pts[i] - right * half * scale, up, {0, v});
        addVertex(m, pts[i] + right * half * scale, up, {1, v});
    }
    for (uint32_t i = 0; i + 1 < pts.size(); ++i) {
        // Each point added a left and a right vertex, so point i owns 2i and 2i + 1; the corners
        // are passed in order round the quad.
        uint32_t a = i * 2;
        addQuad(m, a, a + 1, a + 3, a + 2);
    }
    orientToNormals(m);
    return std::make_shared<Mesh>(std::move(m));
}

// The two meshes must be different objects, because the loops read part while pushing to into.
void append(Mesh& into, const Mesh& part, const Mat4& transform) {
    uint32_t base = static_cast<uint32_t>(into.positions.size());
    // The inverse transpose keeps normals perpendicular under uneven scaling: doubling x turns the
    // direction (1, 1, 0) into (0.5, 1, 0), which is normalised below.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    bool intoHasNormals = into.normals.size() == into.positions.size();
    bool partHasNormals = part.normals.size() == part.positions.size();
    bool intoHasUvs = into.uvs.size() == into.positions.size();
    bool partHasUvs = part.uvs.size() == part.positions.size();
    // Keep the channels consistent: a channel survives only if both have it
    // (an empty mesh takes the part's channels).
    bool keepNormals = (base == 0 || intoHasNormals) && partHasNormals;
    bool keepUvs = (base == 0 || intoHasUvs) && partHasUvs;
    // A dropped channel stays dropped: later appends find its length different from the position
    // count and do not restart it.
    if (!keepNormals) into.normals.clear();
    if (!keepUvs) into.uvs.clear();
    for (size_t i = 0; i < part.positions.size(); ++i) {
        into.positions.push_back(Vec3(transform * Vec4(part.positions[i], 1.f)));
        if (keepNormals) {
            Vec3 n = normalMatrix * part.normals[i];
            into.normals.push_back(glm::length(n) > 0 ? glm::normalize(n) : n);
        }
        if (keepUvs) into.uvs.push_back(part.uvs[i]);
    }
    // A mirroring transform flips the winding: turn the triangles back.
    bool mirrored = glm::determinant(glm::mat3(transform)) < 0;
    for (size_t t = 0; t + 2 < part.indices.size(); t += 3) {
        uint32_t a = part.indices[t], b = part.indices[t + 1], c = part.indices[t + 2];
        // Indices are checked against the part before base is added; afterwards a bad one could
        // point at an unrelated vertex. The triangle is skipped and the rest still goes in.
        if (a >= part.positions.size() || b >= part.positions.size() || c >= part.positions.size()) continue;
        if (mirrored) std::swap(b, c);
        into.indices.insert(into.indices.end(), {base + a, base + b, base + c});
    }
    ++into.version;
}

// Takes direction from the winding alone, so the triangles must already be wound correctly.
// Vertices shared between faces come out smooth, while separate ones, such as a box's corners,
// keep hard edges.
void recalculateNormals(Mesh& mesh) {
    mesh.normals.assign(mesh.positions.size(), Vec3(0));
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        if (a >= mesh.positions.size() || b >= mesh.positions.size() || c >= mesh.positions.size()) continue;
        // Left unnormalised: its length is twice the triangle's area, which is what gives larger
        // triangles more weight in the sum.
        Vec3 face = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
        mesh.normals[a] += face;
        mesh.normals[b] += face;
        mesh.normals[c] += face;
    }
    // Vertices that no triangle uses, or whose faces cancel out, have no direction and get
    // straight up.
    for (Vec3& n : mesh.normals) n = glm::length(n) > 0 ? glm::normalize(n) : Vec3(0, 1, 0);
    ++mesh.version;
}

}  // namespace kb::primitives
