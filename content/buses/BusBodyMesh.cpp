#include "content/buses/BusBodyMesh.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Primitives.h"

namespace content {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kArcSteps = 4;     // segments of a rounded edge
constexpr float kPillar = 0.14f; // metal between two window panes

/// The cross-section of the body inset by d (bottom kept at the floor), from
/// the bottom of the right side over the roof to the bottom of the left side.
std::vector<kb::Vec2> profile(const BusBodyFrame& f, float d) {
    const float w = f.halfWidth - d, top = f.top - d;
    const float r = std::max(f.roof - d, 0.02f);
    std::vector<kb::Vec2> p;
    p.push_back({w, f.floor});
    for (int i = 0; i <= kArcSteps; ++i) {  // right roof edge, side to roof
        const float a = kPi * 0.5f * static_cast<float>(i) / kArcSteps;
        p.push_back({w - r + r * std::cos(a), top - r + r * std::sin(a)});
    }
    for (int i = 0; i <= kArcSteps; ++i) {  // left roof edge, roof to side
        const float a = kPi * 0.5f + kPi * 0.5f * static_cast<float>(i) / kArcSteps;
        p.push_back({-w + r + r * std::cos(a), top - r + r * std::sin(a)});
    }
    p.push_back({-w, f.floor});
    return p;
}

/// Turns each triangle to face away from the body's spine, a segment along
/// its length (the body is convex round it), then sets smooth normals.
void faceOutward(kb::Mesh& m, const BusBodyFrame& f) {
    const float midY = (f.floor + f.top) * 0.5f;
    const float inset = std::min(f.halfWidth, (f.front - f.rear) * 0.25f);
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const kb::Vec3 &a = m.positions[m.indices[t]], &b = m.positions[m.indices[t + 1]], &c = m.positions[m.indices[t + 2]];
        const kb::Vec3 centroid = (a + b + c) / 3.f;
        const kb::Vec3 spine{0, midY, std::clamp(centroid.z, f.rear + inset, f.front - inset)};
        if (glm::dot(glm::cross(b - a, c - a), centroid - spine) < 0) std::swap(m.indices[t + 1], m.indices[t + 2]);
    }
    kb::primitives::recalculateNormals(m);
}

void quad(kb::Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

glm::mat4 placed(const kb::Vec3& centre, const kb::Vec3& size) {
    return glm::translate(glm::mat4(1.f), centre) * glm::scale(glm::mat4(1.f), size);
}

}  // namespace

BusBodyFrame busBodyFrame(const BusSpec& spec, float floor) {
    BusBodyFrame f;
    f.floor = floor;
    f.halfWidth = spec.width * 0.5f;
    f.top = spec.height;
    f.front = spec.length * 0.5f;
    f.rear = -spec.length * 0.5f;
    const float bodyHeight = spec.height - floor;
    f.roof = std::min(spec.shape.roofRounding, std::min(f.halfWidth * 0.4f, bodyHeight * 0.2f));
    // The nose and tail round into the roof: they cannot reach past the roof's own rounding's room.
    const float endLimit = std::min(f.halfWidth * 0.6f, bodyHeight * 0.3f);
    f.nose = std::min(spec.shape.noseRounding, endLimit);
    f.tail = std::min(spec.shape.tailRounding, endLimit);
    return f;
}

kb::MeshPtr busBody(const BusBodyFrame& f) {
    auto m = std::make_shared<kb::Mesh>();
    m->name = "Bus Body";
    const float length = f.front - f.rear, height = f.top - f.floor;
    auto vertex = [&](float x, float y, float z) {
        m->positions.push_back({x, y, z});
        m->uvs.push_back({(z - f.rear) / length, (y - f.floor) / height});
        return static_cast<uint32_t>(m->positions.size() - 1);
    };
    // Stations along the length: the tail's quarter round, then the nose's.
    struct Station {
        float z, inset;
    };
    std::vector<Station> stations;
    for (int i = 0; i <= kArcSteps; ++i) {
        const float a = kPi * 0.5f * (1.f - static_cast<float>(i) / kArcSteps);
        stations.push_back({f.rear + f.tail - f.tail * std::sin(a), f.tail * (1.f - std::cos(a))});
    }
    for (int i = 0; i <= kArcSteps; ++i) {
        const float a = kPi * 0.5f * static_cast<float>(i) / kArcSteps;
        stations.push_back({f.front - f.nose + f.nose * std::sin(a), f.nose * (1.f - std::cos(a))});
    }
    const size_t ringSize = profile(f, 0).size();
    for (const Station& s : stations)
        for (const kb::Vec2& p : profile(f, s.inset)) vertex(p.x, p.y, s.z);
    for (size_t s = 0; s + 1 < stations.size(); ++s)
        for (size_t i = 0; i + 1 < ringSize; ++i) {
            const auto a = static_cast<uint32_t>(s * ringSize + i), b = static_cast<uint32_t>((s + 1) * ringSize + i);
            quad(*m, a, a + 1, b + 1, b);
        }
    // The flat ends: fans from the middle of the end's section.
    for (const Station& s : {stations.front(), stations.back()}) {
        const std::vector<kb::Vec2> ring = profile(f, s.inset);
        const uint32_t centre = vertex(0, (f.floor + f.top - s.inset) * 0.5f, s.z);
        const auto first = static_cast<uint32_t>(m->positions.size());
        for (const kb::Vec2& p : ring) vertex(p.x, p.y, s.z);
        for (uint32_t i = 0; i < ring.size(); ++i)  // closed along the bottom too
            m->indices.insert(m->indices.end(), {centre, first + i, first + (i + 1) % static_cast<uint32_t>(ring.size())});
    }
    faceOutward(*m, f);
    m->version = 1;
    return m;
}

kb::MeshPtr busSideWindows(const BusBodyFrame& f, const BusSpec& spec) {
    auto m = std::make_shared<kb::Mesh>();
    m->name = "Bus Side Windows";
    const kb::MeshPtr pane = kb::primitives::box({1, 1, 1});
    const float start = f.rear + f.tail + 0.25f, end = f.front - f.nose - 0.15f;
    const int count = std::max(1, spec.shape.windowsPerRow);
    const float step = (end - start) / static_cast<float>(count);
    const float paneLength = std::max(step - kPillar, 0.2f);
    for (int row = 0; row < spec.shape.windowRows; ++row) {
        const float high = f.top - f.roof - 0.12f - row * 1.5f, low = high - 0.95f;
        for (int i = 0; i < count; ++i) {
            const float z = start + step * (static_cast<float>(i) + 0.5f);
            for (float side : {-1.f, 1.f}) {
                bool behindDoor = false;
                for (float door : spec.doors)
                    behindDoor = behindDoor || (side > 0 && std::fabs(door - z) < 0.55f + paneLength * 0.5f);
                if (behindDoor) continue;
                kb::primitives::append(*m, *pane,
                                       placed({side * (f.halfWidth + 0.006f), (low + high) * 0.5f, z}, {0.02f, high - low, paneLength}));
            }
        }
    }
    m->version = 1;
    return m;
}

kb::MeshPtr busWheelArches(const BusBodyFrame& f, const BusSpec& spec, float wheelY) {
    auto m = std::make_shared<kb::Mesh>();
    m->name = "Bus Wheel Arches";
    const float radius = spec.wheelRadius + 0.09f;
    constexpr int kSteps = 12;
    for (float axle : spec.axles)
        for (float side : {-1.f, 1.f}) {
            const float x = side * (f.halfWidth + 0.004f);
            const kb::Vec3 normal{side, 0, 0};
            const auto centre = static_cast<uint32_t>(m->positions.size());
            m->positions.push_back({x, wheelY, axle});
            m->normals.push_back(normal);
            // Upper half and a little more, down to the body's floor.
            for (int i = 0; i <= kSteps; ++i) {
                const float a = -0.15f + (kPi + 0.3f) * static_cast<float>(i) / kSteps;
                m->positions.push_back({x, std::max(wheelY + radius * std::sin(a), f.floor - 0.1f), axle + radius * std::cos(a)});
                m->normals.push_back(normal);
            }
            for (int i = 0; i < kSteps; ++i) {
                const uint32_t a = centre + 1 + i, b = a + 1;
                // Clockwise seen from the side the normal points to.
                const kb::Vec3 face = glm::cross(m->positions[a] - m->positions[centre], m->positions[b] - m->positions[centre]);
                if (glm::dot(face, normal) >= 0) m->indices.insert(m->indices.end(), {centre, a, b});
                else m->indices.insert(m->indices.end(), {centre, b, a});
            }
        }
    m->version = 1;
    return m;
}

kb::MeshPtr busMirrors(const BusBodyFrame& f) {
    auto m = std::make_shared<kb::Mesh>();
    m->name = "Bus Mirrors";
    const kb::MeshPtr block = kb::primitives::box({1, 1, 1});
    const float z = f.front - f.nose * 0.5f;
    for (float side : {-1.f, 1.f}) {
        // The arm reaches out and forward from the top of the corner; the mirror hangs at its end.
        kb::primitives::append(*m, *block, placed({side * (f.halfWidth + 0.14f), f.top - 0.55f, z + 0.1f}, {0.3f, 0.05f, 0.05f}));
        kb::primitives::append(*m, *block, placed({side * (f.halfWidth + 0.3f), f.top - 0.85f, z + 0.2f}, {0.12f, 0.5f, 0.22f}));
    }
    m->version = 1;
    return m;
}

}  // namespace content
