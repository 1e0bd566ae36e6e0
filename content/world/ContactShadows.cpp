/*
 * Builds soft shadow patches as flat geometry whose darkness comes from a small falloff texture.
 * Both shape functions append to the caller's mesh through Builder, so many patches can share one
 * mesh. A vertex's u picks the strength's column and its v runs from the dark core (0) to the
 * clear rim (1), which leaves the fade to texture interpolation.
 */
#include "content/world/ContactShadows.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

constexpr int kStrengths = 3;
constexpr int kFalloffTexels = 32;
// Indexed by the ShadowStrength value, so the order and count here must match that enum.
constexpr float kCoreAlpha[kStrengths] = {0.3f, 0.5f, 0.65f};

/// Columns are strengths, rows the falloff from the core (v = 0) to clear (v = 1).
kb::TexturePtr falloffTexture() {
    auto t = std::make_shared<kb::Texture>("Contact Shadow Falloff", kStrengths, kFalloffTexels);
    t->repeat = false;
    t->smooth = true;
    for (int column = 0; column < kStrengths; ++column)
        for (int row = 0; row < kFalloffTexels; ++row) {
            // Texture rows run top to bottom; v = 0 is the bottom row.
            const float v = 1.f - (static_cast<float>(row) + 0.5f) / static_cast<float>(kFalloffTexels);
            // Halfway out (v = 0.5) the fade is about 0.35, so a Dark shadow has alpha 0.65 *
            // 0.35, about 0.23.
            const float fade = std::pow(1.f - v, 1.5f);  // soft, yet dark near the object
            t->setPixel(column, row, kb::Color(0, 0, 0, kCoreAlpha[column] * fade));
        }
    t->version = 1;
    return t;
}

struct Builder {
    kb::Mesh& mesh;
    float u;
    uint32_t vertex(const kb::Vec3& p, float v) {
        mesh.positions.push_back(p);
        mesh.normals.push_back(kb::kUp);
        // The clamp keeps v between the centres of the first and last texel rows.
        mesh.uvs.push_back({u, std::clamp(v, 0.02f, 0.98f)});
        return static_cast<uint32_t>(mesh.positions.size() - 1);
    }
    /// Wound to face up, the way the city's ground meshes are.
    void triangle(uint32_t a, uint32_t b, uint32_t c) {
        const kb::Vec3 n = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
        // Callers may pass corners in either order; a downward normal is turned up by swapping two
        // of them.
        if (n.y < 0) std::swap(b, c);
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    }
    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }
};

}  // namespace

const kb::MaterialPtr& contactShadowMaterial() {
    // Built on the first call and then shared, so a change to it shows in every contact shadow.
    static const kb::MaterialPtr m = [] {
        auto mat = std::make_shared<kb::Material>("ContactShadow", kb::Color::white());
        mat->mainTexture = falloffTexture();
        mat->shading = kb::ShadingMode::Transparent;
        return mat;
    }();
    return m;
}

void addSoftRect(kb::Mesh& mesh, const kb::Vec3& centre, const kb::Vec2& halfSize, float yawDegrees, float spread,
                 ShadowStrength strength, bool filled, int cornerSegments) {
    cornerSegments = std::clamp(cornerSegments, 1, 16);
    const float column = static_cast<float>(static_cast<int>(strength));
    // The middle of the strength's column, so smoothing does not mix in a neighbour: Dark (2)
    // gives 2.5 / 3, about 0.83.
    Builder b{mesh, (column + 0.5f) / static_cast<float>(kStrengths)};
    const kb::Quat turn = kb::eulerToQuat({0, yawDegrees, 0});
    auto at = [&](float x, float z) { return centre + turn * kb::Vec3(x, 0, z); };
    const float hx = std::max(halfSize.x, 0.f), hz = std::max(halfSize.y, 0.f);
    // A zero spread would leave the border triangles without area, and so without a normal to wind
    // them by.
    spread = std::max(spread, 0.01f);
    // The four corners of the core, counter-clockwise seen from above.
    const float sx[4] = {-1, 1, 1, -1}, sz[4] = {-1, -1, 1, 1};
    uint32_t core[4];
    for (int i = 0; i < 4; ++i) core[i] = b.vertex(at(sx[i] * hx, sz[i] * hz), 0.f);
    if (filled && hx > 0 && hz > 0) b.quad(core[0], core[1], core[2], core[3]);
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        // The edge from corner i to corner j, pushed out along its outward normal.
        const float nx = (sx[i] == sx[j]) ? sx[i] : 0.f, nz = (sz[i] == sz[j]) ? sz[i] : 0.f;
        // The outer corners belong to this edge alone, while the core corners are shared by the
        // border quads and the corner fans.
        const uint32_t outI = b.vertex(at(sx[i] * hx + nx * spread, sz[i] * hz + nz * spread), 1.f);
        const uint32_t outJ = b.vertex(at(sx[j] * hx + nx * spread, sz[j] * hz + nz * spread), 1.f);
        b.quad(core[i], core[j], outJ, outI);
        // The rounded corner round corner j, from this edge's normal to the next one's.
        const int k = (j + 1) % 4;
        const float mx = (sx[j] == sx[k]) ? sx[j] : 0.f, mz = (sz[j] == sz[k]) ? sz[j] : 0.f;
        const float from = std::atan2(nz, nx), to = std::atan2(mz, mx);
        // Wrapped to the short way round: from the normal at 180 degrees to the one at -90 the
        // difference is -270, which becomes a 90 degree turn.
        float sweep = to - from;
        while (sweep > 3.14159265f) sweep -= 6.2831853f;
        while (sweep < -3.14159265f) sweep += 6.2831853f;
        // The fan starts at this edge's outer corner and ends where the next edge's border begins.
        uint32_t previous = outJ;
        for (int s = 1; s <= cornerSegments; ++s) {
            const float a = from + sweep * static_cast<float>(s) / static_cast<float>(cornerSegments);
            const uint32_t rim = b.vertex(at(sx[j] * hx + std::cos(a) * spread, sz[j] * hz + std::sin(a) * spread), 1.f);
            b.triangle(core[j], previous, rim);
            previous = rim;
        }
    }
    ++mesh.version;
}

void addSoftDisc(kb::Mesh& mesh, const kb::Vec3& centre, float radius, ShadowStrength strength, int segments) {
    segments = std::clamp(segments, 3, 64);
    const float column = static_cast<float>(static_cast<int>(strength));
    Builder b{mesh, (column + 0.5f) / static_cast<float>(kStrengths)};
    const uint32_t middle = b.vertex(centre, 0.f);
    uint32_t first = 0, previous = 0;
    for (int s = 0; s < segments; ++s) {
        const float a = 6.2831853f * static_cast<float>(s) / static_cast<float>(segments);
        const uint32_t rim = b.vertex(centre + kb::Vec3(std::cos(a), 0, std::sin(a)) * std::max(radius, 0.01f), 1.f);
        if (s == 0) first = rim;
        else b.triangle(middle, previous, rim);
        previous = rim;
    }
    // Closes the fan on the first rim vertex instead of a duplicate: 8 segments make 9 vertices
    // and 8 triangles.
    b.triangle(middle, previous, first);
    ++mesh.version;
}

}  // namespace content
