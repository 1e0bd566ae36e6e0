/*
 * Turns the city map and its road layout into the ground meshes: pavements with kerb faces, verge
 * grass and walls, painted markings and the fields beyond the map. Each face's outline is taken
 * twice, at the road edge and set back by the pavement width, and pavement, walls and grass are
 * all spanned from these two, so their edges meet. Positions are in world coordinates; the city
 * builder cuts everything but the outskirts into tiles and gives the paint no collider.
 */
#include "content/world/CityGround.h"

#include <cmath>

#include "content/world/MeshTiles.h"
#include "content/world/Triangulate.h"

namespace content {
namespace {

constexpr float kPaintHeight = 0.012f;  // above the road, below any kerb
constexpr float kLineWidth = 0.15f;
constexpr float kDash = 3.f;
constexpr float kDashGap = 5.f;
constexpr float kStopLineWidth = 0.4f;

/// One painted stripe of the given width along a-b.
void stripe(kb::Mesh& m, Plan a, Plan b, float width) {
    Plan d = b - a;
    float len = glm::length(d);
    // Dividing by a length near zero would give a meaningless side vector, so such a stripe is
    // dropped.
    if (len < 1e-3f) return;
    Plan side = rightOf(d / len) * (width * 0.5f);
    addQuad(m, fromPlan(a - side, kPaintHeight), fromPlan(b - side, kPaintHeight), fromPlan(b + side, kPaintHeight),
            fromPlan(a + side, kPaintHeight), kb::kUp);
}

/// A dashed line along a polyline; `phase` carries the dash pattern over from the
/// previous piece so a line continues evenly round a bend.
void dashes(kb::Mesh& m, const std::vector<Plan>& line, float& phase) {
    const float period = kDash + kDashGap;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        Plan a = line[i], b = line[i + 1];
        float len = glm::length(b - a);
        if (len < 1e-4f) continue;
        Plan d = (b - a) / len;
        float s = 0;
        while (s < len) {
            // The phase only grows; its remainder over the 8 m period tells paint (below 3) from
            // gap (3 to 8).
            float inPeriod = std::fmod(phase, period);
            float step;
            if (inPeriod < kDash) {
                // Each step ends at the next change of pattern or at the end of this piece. A dash
                // cut off by a vertex goes on along the next piece, because phase keeps the
                // distance already painted.
                step = std::min(kDash - inPeriod, len - s);
                stripe(m, a + d * s, a + d * (s + step), kLineWidth);
            } else {
                step = std::min(period - inPeriod, len - s);
            }
            s += step;
            phase += step;
        }
    }
}

// Both outlines must have matching points, since index i of one is joined to index i of the other;
// the modulo closes the ring.
void pavementOfFace(GroundMeshes& g, const CityMap& city, const Outline& kerb, const Outline& back) {
    const float kh = city.kerbHeight, vh = city.vergeHeight;
    const size_t n = kerb.points.size();
    for (size_t i = 0; i < n; ++i) {
        Plan k0 = kerb.points[i], k1 = kerb.points[(i + 1) % n];
        Plan b0 = back.points[i], b1 = back.points[(i + 1) % n];
        addQuad(g.pavement, fromPlan(k0, kh), fromPlan(k1, kh), fromPlan(b1, kh), fromPlan(b0, kh), kb::kUp);
        // The road lies to the right of the outline (the block is on its left).
        if (glm::length(k1 - k0) > 1e-4f) {
            // An edge without length has no direction to normalize, so it gets no face. The
            // pavement quad above is still added, as its other side may have length.
            kb::Vec3 toRoad = fromPlan(rightOf(glm::normalize(k1 - k0)));
            addQuad(g.pavement, fromPlan(k0, 0), fromPlan(k1, 0), fromPlan(k1, kh), fromPlan(k0, kh), toRoad);
        }
        if (glm::length(b1 - b0) > 1e-4f) {
            kb::Vec3 toPavement = fromPlan(rightOf(glm::normalize(b1 - b0)));
            addQuad(g.vergeWalls, fromPlan(b0, kh), fromPlan(b1, kh), fromPlan(b1, vh), fromPlan(b0, vh), toPavement);
        }
    }
}

void grass(kb::Mesh& m, const std::vector<PlanTriangle>& tris, float y) {
    for (const PlanTriangle& t : tris) addTriangle(m, fromPlan(t[0], y), fromPlan(t[1], y), fromPlan(t[2], y), kb::kUp);
}

void markings(GroundMeshes& g, const CityMap& city, const RoadLayout& layout) {
    // Centre lines: the straight part of every segment, and round every bend.
    for (size_t s = 0; s < city.segments.size(); ++s) {
        auto [a, b] = layout.straightPart(int(s));
        // Starts at 5.5 in the period, halfway through a gap. A 16 m straight gets 2.5 m bare,
        // dashes at 2.5 to 5.5 and 10.5 to 13.5, and 2.5 m bare again.
        float phase = kDashGap * 0.5f + kDash;
        dashes(g.markings, {a, b}, phase);
    }
    for (size_t n = 0; n < city.nodes.size(); ++n) {
        auto bend = layout.bendCentreLine(int(n));
        float phase = kDash + kDashGap * 0.5f;
        if (!bend.empty()) dashes(g.markings, bend, phase);
    }
    // Stop lines across the lane that arrives at each junction.
    for (size_t n = 0; n < city.nodes.size(); ++n) {
        const auto& arms = layout.arms()[n];
        // Nodes with fewer than three arms are not junctions and get no stop line.
        if (arms.size() < 3) continue;
        Plan node = toPlan(city.nodes[n].position);
        for (const RoadArm& arm : arms) {
            Plan across = leftOf(arm.dir);  // the arriving lane is on the right of -dir
            // The line covers 0.3 to 0.7 m beyond the arm's mouth. With a half width of 3.5 m it
            // runs from 0.3 to 3.2 m off the centre line.
            Plan base = node + arm.dir * (arm.mouth + kStopLineWidth * 0.5f + 0.3f);
            Plan p0 = base + across * 0.3f, p1 = base + across * (arm.halfWidth - 0.3f);
            Plan half = arm.dir * (kStopLineWidth * 0.5f);
            addQuad(g.markings, fromPlan(p0 - half, kPaintHeight), fromPlan(p1 - half, kPaintHeight),
                    fromPlan(p1 + half, kPaintHeight), fromPlan(p0 + half, kPaintHeight), kb::kUp);
        }
    }
}

void outskirts(kb::Mesh& m, const CityMap& city) {
    const float far = 3000, y = city.vergeHeight;
    const float x0 = city.extentMin.x, x1 = city.extentMax.x, z0 = city.extentMin.z, z1 = city.extentMax.z;
    auto rect = [&](float ax, float az, float bx, float bz) {
        addQuad(m, {ax, y, az}, {bx, y, az}, {bx, y, bz}, {ax, y, bz}, kb::kUp);
    };
    // North and south also take the corners, so west and east span only the city's depth and no
    // two rectangles overlap.
    rect(x0 - far, z1, x1 + far, z1 + far);  // north
    rect(x0 - far, z0 - far, x1 + far, z0);  // south
    rect(x0 - far, z0, x0, z1);              // west
    rect(x1, z0, x1 + far, z1);              // east
}

}  // namespace

GroundMeshes buildGroundMeshes(const CityMap& city, const RoadLayout& layout) {
    GroundMeshes g;
    const std::vector<Plan> extent{{city.extentMin.x, city.extentMin.z}, {city.extentMax.x, city.extentMin.z},
                                   {city.extentMax.x, city.extentMax.z}, {city.extentMin.x, city.extentMax.z}};
    for (const RoadFace& face : layout.faces()) {
        Outline kerb = layout.outline(face, 0);
        Outline back = layout.outline(face, city.pavementWidth);
        pavementOfFace(g, city, kerb, back);
        // The outer face lies outside its outline, so its grass fills the map extent with that
        // outline as a hole; other faces fill their own outline.
        grass(g.vergeTop, face.outer ? triangulate(extent, &back.points) : triangulate(back.points), city.vergeHeight);
    }
    markings(g, city, layout);
    outskirts(g.outskirts, city);
    return g;
}

}  // namespace content
