/*
 * Turns the city's nodes and segments into road geometry on the ground plane. The constructor
 * sorts the roads leaving each node, fits a kerb corner into the wedges between neighbours,
 * measures how far corners reach into the roads, then walks the network to find its blocks. Each
 * step reads tables filled by the ones before it. Queries rebuild their points from those tables
 * on demand, so one corner can be drawn at different insets.
 */
#include "content/world/RoadLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "content/ContentError.h"
#include "content/world/CityMap.h"

namespace content {
namespace {

constexpr float kRoadPi = 3.14159265358979f;
constexpr float kTwoPi = 2 * kRoadPi;
constexpr float kRoadDeg = kRoadPi / 180.f;
/// Arc pieces: at most this much turn and this much length each.
constexpr float kArcStepAngle = 7.5f * kRoadDeg;
constexpr float kArcStepLength = 3.f;
/// Tightest centre-line radius a 12 m bus takes round a bend.
constexpr float kMinBendRadius = 15.f;
/// Tightest kerb radius at a junction corner that leaves a bus room to turn.
constexpr float kMinKerbRadius = 8.f;
/// Straight road a segment keeps between its end corners.
constexpr float kMinStraight = 2.f;

std::string roadQuoted(const std::string& s) { return "\"" + s + "\""; }

std::string metres(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f m", v);
    return buf;
}

// Takes the larger of two counts so that both limits hold, and at least 1 because cornerLine
// divides by it. A 50 degree turn at radius 40 m needs 7 pieces by angle but 12 by length (34.9 m
// of arc), so it gets 12.
int arcSteps(float span, float radius) {
    int byAngle = static_cast<int>(std::ceil(std::fabs(span) / kArcStepAngle));
    int byLength = static_cast<int>(std::ceil(std::fabs(span) * radius / kArcStepLength));
    return std::max({1, byAngle, byLength});
}

/// The point x with dot(x, u) = a and dot(x, v) = b.
Plan solve2(Plan u, Plan v, float a, float b) {
    // For unit directions this is the sine of the angle between them, zero when they are parallel.
    // Fillet wedges lie between 1 and 179.5 degrees, which keeps it away from zero.
    float det = u.x * v.y - u.y * v.x;
    return {(a * v.y - b * u.y) / det, (u.x * b - v.x * a) / det};
}

float wrapPi(float a) {
    while (a > kRoadPi) a -= kTwoPi;
    while (a <= -kRoadPi) a += kTwoPi;
    return a;
}

}  // namespace

float signedArea(const std::vector<Plan>& pts) {
    double area = 0;
    for (size_t i = 0, n = pts.size(); i < n; ++i) area += cross2(pts[i], pts[(i + 1) % n]);
    return static_cast<float>(area * 0.5);
}

bool insideOutline(const std::vector<Plan>& pts, Plan p) {
    bool inside = false;
    for (size_t i = 0, n = pts.size(), j = n - 1; i < n; j = i++) {
        const Plan& a = pts[i];
        const Plan& b = pts[j];
        // Counts crossings of a ray from p toward +x. The same strict comparison at both ends
        // counts a vertex the outline passes through once, and skips level edges, so the division
        // never sees equal y values.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

float distanceToSegment(Plan p, Plan a, Plan b) {
    Plan ab = b - a;
    float len2 = glm::dot(ab, ab);
    float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
    return glm::length(p - (a + ab * t));
}

// Keeps a reference, so the city must outlive the layout. The call order matters: corners need
// sorted arms, mouths need corner centres and faces need cornerIndex_.
RoadLayout::RoadLayout(const CityMap& city) : city_(city) {
    collectArms();
    buildCorners();
    measureMouths();
    traceFaces();
}

// Enters a segment at both its ends with opposite directions. Sorting by angle makes consecutive
// arms neighbours round the node, which the wedge and face code relies on.
void RoadLayout::collectArms() {
    arms_.assign(city_.nodes.size(), {});
    for (size_t s = 0; s < city_.segments.size(); ++s) {
        const RoadSegment& seg = city_.segments[s];
        int a = city_.nodeIndex(seg.from);
        int b = city_.nodeIndex(seg.to);
        if (a < 0 || b < 0 || a == b)
            throw ContentError("segments[" + std::to_string(s) + "]: does not join two known nodes");
        Plan d = toPlan(city_.nodes[b].position) - toPlan(city_.nodes[a].position);
        float len = glm::length(d);
        if (len < 1e-3f) throw ContentError("segments[" + std::to_string(s) + "]: its nodes lie on one spot");
        d /= len;
        float h = seg.width * 0.5f;
        arms_[a].push_back({int(s), b, d, std::atan2(d.y, d.x), h, 0});
        arms_[b].push_back({int(s), a, -d, std::atan2(-d.y, -d.x), h, 0});
    }
    for (size_t n = 0; n < arms_.size(); ++n) {
        if (arms_[n].empty()) throw ContentError("node " + roadQuoted(city_.nodes[n].name) + ": joined to no segment");
        std::sort(arms_[n].begin(), arms_[n].end(), [](const RoadArm& x, const RoadArm& y) { return x.angle < y.angle; });
    }
}

float RoadLayout::nodeRadius(int node) const {
    float r = city_.nodes[node].radius;
    if (r > 0) return r;
    return arms_[node].size() == 2 ? city_.bendRadius : city_.cornerRadius;
}

void RoadLayout::buildCorners() {
    cornerIndex_.assign(arms_.size(), {});
    for (size_t n = 0; n < arms_.size(); ++n) {
        const auto& arms = arms_[n];
        const std::string where = "node " + roadQuoted(city_.nodes[n].name);
        const int k = static_cast<int>(arms.size());
        const Plan np = toPlan(city_.nodes[n].position);
        for (int j = 0; j < k; ++j) {
            RoadCorner c;
            c.node = int(n);
            c.armOut = j;
            c.armIn = (j + 1) % k;
            const RoadArm& a = arms[c.armOut];
            const RoadArm& b = arms[c.armIn];
            // The wedge from the last arm back to the first comes out negative and is lifted by a
            // full turn: 90 to -90 degrees gives -180, which becomes 180.
            float gap = k == 1 ? kTwoPi : b.angle - a.angle;
            while (gap <= 0) gap += kTwoPi;
            if (k == 1) {
                c.kind = CornerKind::DeadEnd;
                c.steps = 12;
            } else if (gap < 1 * kRoadDeg) {
                throw ContentError(where + ": two segments leave it in the same direction");
            } else if (std::fabs(gap - kRoadPi) < 0.5f * kRoadDeg) {
                c.kind = CornerKind::Straight;
            } else if (gap < kRoadPi) {
                c.kind = CornerKind::Fillet;
                float r = nodeRadius(int(n));
                if (k == 2) {
                    // The outer arc is drawn round the inner corner's centre with one radius, so
                    // it can meet the kerbs of both arms only when their widths agree.
                    if (std::fabs(a.halfWidth - b.halfWidth) > 0.01f)
                        throw ContentError(where + ": a bend must join segments of one width");
                    if (r < kMinBendRadius)
                        throw ContentError(where + ": bend radius " + metres(r) + " is sharper than a bus can take (" +
                                           metres(kMinBendRadius) + " at least)");
                    r -= a.halfWidth;  // from the centre line to the inside kerb
                } else if (r < kMinKerbRadius) {
                    throw ContentError(where + ": kerb radius " + metres(r) + " leaves a bus no room to turn (" +
                                       metres(kMinKerbRadius) + " at least)");
                }
                c.radius = r;
                // The centre lies halfWidth + r from both centre lines. With arms east and north,
                // 4 m half widths and an 8 m kerb radius, it sits 12 m east and 12 m north of the
                // node.
                c.centre = np + solve2(leftOf(a.dir), rightOf(b.dir), a.halfWidth + r, b.halfWidth + r);
                c.steps = arcSteps(kRoadPi - gap, r);
            } else if (k == 2) {
                c.kind = CornerKind::BendOuter;  // centre taken from the inside corner below
            } else {
                throw ContentError(where + ": neighbouring segments of a junction lie more than 180 degrees apart");
            }
            cornerIndex_[n].push_back(int(corners_.size()));
            corners_.push_back(c);
        }
        // The outer wedge can come before the inner one, so it is completed once both are stored.
        // The references are taken after this node's last push_back, which could otherwise leave
        // them dangling.
        if (k == 2) {
            RoadCorner& c0 = corners_[cornerIndex_[n][0]];
            RoadCorner& c1 = corners_[cornerIndex_[n][1]];
            RoadCorner* outer = c0.kind == CornerKind::BendOuter ? &c0 : c1.kind == CornerKind::BendOuter ? &c1 : nullptr;
            if (outer) {
                const RoadCorner& inner = outer == &c0 ? c1 : c0;
                outer->centre = inner.centre;
                outer->radius = inner.radius + arms[0].halfWidth + arms[1].halfWidth;
                float span = std::fabs(wrapPi(arms[1].angle - arms[0].angle));
                outer->steps = arcSteps(kRoadPi - span, outer->radius);
            }
        }
    }
}

const RoadArm& RoadLayout::arm(int node, int segment) const {
    for (const RoadArm& a : arms_[node])
        if (a.segment == segment) return a;
    throw ContentError("node " + roadQuoted(city_.nodes[node].name) + ": not an end of segments[" + std::to_string(segment) + "]");
}

const RoadCorner& RoadLayout::corner(int node, int armOut) const { return corners_[cornerIndex_[node][armOut]]; }

// Finds where an arm's straight kerb, moved out by inset, meets the arc. The wedge lies to the
// left of armOut and to the right of armIn, so the arm's role in the corner decides the side.
Plan RoadLayout::tangentPoint(const RoadCorner& c, int armIdx, float inset) const {
    const RoadArm& arm = arms_[c.node][armIdx];
    const Plan np = toPlan(city_.nodes[c.node].position);
    Plan side = armIdx == c.armOut ? leftOf(arm.dir) : rightOf(arm.dir);
    float along = 0;
    if (c.kind == CornerKind::Fillet || c.kind == CornerKind::BendOuter) along = glm::dot(c.centre - np, arm.dir);
    return np + arm.dir * along + side * (arm.halfWidth + inset);
}

// Points run from armIn's side to armOut's side, the direction in which traceFaces walks round a
// block, so the lines of successive corners join end to start.
std::vector<Plan> RoadLayout::cornerLine(const RoadCorner& c, float inset) const {
    const auto& arms = arms_[c.node];
    const Plan np = toPlan(city_.nodes[c.node].position);
    std::vector<Plan> pts;
    switch (c.kind) {
        case CornerKind::DeadEnd: {
            const RoadArm& a = arms[c.armOut];
            float r = a.halfWidth + inset;
            for (int i = 0; i <= c.steps; ++i) {
                float phi = a.angle - kRoadPi * 0.5f - kRoadPi * float(i) / float(c.steps);
                pts.push_back(np + Plan(std::cos(phi), std::sin(phi)) * r);
            }
            break;
        }
        case CornerKind::Straight: {
            const RoadArm& a = arms[c.armOut];
            const RoadArm& b = arms[c.armIn];
            Plan tb = np + rightOf(b.dir) * (b.halfWidth + inset);
            Plan ta = np + leftOf(a.dir) * (a.halfWidth + inset);
            // Nearly equal widths put ta and tb almost on one spot, so a single midpoint avoids a
            // tiny edge; different widths keep both points and make a step in the kerb.
            if (std::fabs(a.halfWidth - b.halfWidth) < 0.01f) pts.push_back((ta + tb) * 0.5f);
            else pts = {tb, ta};
            break;
        }
        case CornerKind::Fillet:
        case CornerKind::BendOuter: {
            Plan tb = tangentPoint(c, c.armIn, inset);
            Plan ta = tangentPoint(c, c.armOut, inset);
            // Moving away from the road shrinks a Fillet's arc, so 8 m at an inset of 3 m becomes
            // 5 m. The arc outside a bend grows instead, as its centre lies across the road.
            float r = c.kind == CornerKind::Fillet ? c.radius - inset : glm::length(ta - c.centre);
            if (r < 0.05f) {
                // The inset lines meet before the arc: a sharp corner, repeated so outlines still pair up.
                const RoadArm& a = arms[c.armOut];
                const RoadArm& b = arms[c.armIn];
                Plan x = np + solve2(leftOf(a.dir), rightOf(b.dir), a.halfWidth + inset, b.halfWidth + inset);
                pts.assign(size_t(c.steps) + 1, x);
                break;
            }
            float phiB = std::atan2(tb.y - c.centre.y, tb.x - c.centre.x);
            float phiA = std::atan2(ta.y - c.centre.y, ta.x - c.centre.x);
            // Wrapping picks the short way round: with arms east and north, phiB is 180 and phiA
            // is -90 degrees, so the raw -270 becomes a counter-clockwise 90. A BendOuter sweeps
            // clockwise.
            float sweep = wrapPi(phiA - phiB);
            for (int i = 0; i <= c.steps; ++i) {
                float phi = phiB + sweep * float(i) / float(c.steps);
                pts.push_back(c.centre + Plan(std::cos(phi), std::sin(phi)) * r);
            }
            break;
        }
    }
    return pts;
}

// An arm can border two corners, so its mouth is the larger of their reaches. A segment must then
// hold both its mouths plus kMinStraight: right-angled corners with 4 m half widths and 8 m kerb
// radius reach 12 m, so two of them need 26 m.
void RoadLayout::measureMouths() {
    for (size_t n = 0; n < arms_.size(); ++n) {
        const Plan np = toPlan(city_.nodes[n].position);
        for (int idx : cornerIndex_[n]) {
            const RoadCorner& c = corners_[idx];
            if (c.kind != CornerKind::Fillet && c.kind != CornerKind::BendOuter) continue;
            for (int armIdx : {c.armOut, c.armIn}) {
                RoadArm& a = arms_[n][armIdx];
                a.mouth = std::max(a.mouth, glm::dot(tangentPoint(c, armIdx, 0) - np, a.dir));
            }
        }
    }
    for (size_t s = 0; s < city_.segments.size(); ++s) {
        const RoadSegment& seg = city_.segments[s];
        int a = city_.nodeIndex(seg.from);
        int b = city_.nodeIndex(seg.to);
        float len = glm::length(toPlan(city_.nodes[b].position) - toPlan(city_.nodes[a].position));
        float need = arm(a, int(s)).mouth + arm(b, int(s)).mouth + kMinStraight;
        if (len < need)
            throw ContentError("segments[" + std::to_string(s) + "] (" + roadQuoted(seg.from) + " to " + roadQuoted(seg.to) +
                               "): too short for the corners at its ends (" + metres(need) + " needed, " + metres(len) +
                               " long)");
    }
}

// Walks half-edges with the block on the left. On reaching a node it leaves by the arm just
// clockwise of the one it came by, the sharpest left turn, and records the corner between them; at
// a dead end that is the same arm, so it turns back. A half-edge has one successor and one
// predecessor, so a walk closes where it began and no half-edge lands in two faces.
void RoadLayout::traceFaces() {
    const size_t segCount = city_.segments.size();
    std::vector<char> used(segCount * 2, 0);  // half-edges: 2s runs from -> to, 2s+1 runs to -> from
    for (size_t start = 0; start < used.size(); ++start) {
        if (used[start]) continue;
        RoadFace face;
        size_t he = start;
        while (!used[he]) {
            used[he] = 1;
            const RoadSegment& seg = city_.segments[he / 2];
            int v = city_.nodeIndex(he % 2 == 0 ? seg.to : seg.from);
            const auto& arms = arms_[v];
            const int k = static_cast<int>(arms.size());
            int back = 0;
            while (arms[back].segment != int(he / 2)) ++back;
            int out = (back - 1 + k) % k;
            face.corners.push_back(cornerIndex_[v][out]);
            const RoadArm& next = arms[out];
            const RoadSegment& nseg = city_.segments[next.segment];
            bool forward = city_.nodeIndex(nseg.from) == v;
            he = size_t(next.segment) * 2 + (forward ? 0 : 1);
        }
        // Enclosed blocks come out counter-clockwise with positive area; the walk round the
        // outside of the network comes out clockwise.
        face.outer = signedArea(outline(face, 0).points) < 0;
        faces_.push_back(std::move(face));
    }
}

Outline RoadLayout::outline(const RoadFace& face, float inset) const {
    Outline o;
    for (int ci : face.corners) {
        o.cornerStart.push_back(int(o.points.size()));
        auto line = cornerLine(corners_[ci], inset);
        o.points.insert(o.points.end(), line.begin(), line.end());
    }
    return o;
}

// A negative inset moves the inside kerb onto the centre line: with a 4 m half width, a kerb
// radius of 11 m grows back to 15 m. Two arms in a straight line have no Fillet and give an empty
// list.
std::vector<Plan> RoadLayout::bendCentreLine(int node) const {
    if (arms_[node].size() != 2) return {};
    for (int idx : cornerIndex_[node]) {
        const RoadCorner& c = corners_[idx];
        if (c.kind == CornerKind::Fillet) return cornerLine(c, -arms_[node][0].halfWidth);
    }
    return {};
}

std::pair<Plan, Plan> RoadLayout::straightPart(int segment) const {
    const RoadSegment& seg = city_.segments[segment];
    int a = city_.nodeIndex(seg.from);
    int b = city_.nodeIndex(seg.to);
    const RoadArm& armA = arm(a, segment);
    const RoadArm& armB = arm(b, segment);
    // Both directions point away from their own node, so the two ends move toward each other;
    // measureMouths has made sure that at least kMinStraight remains between them.
    return {toPlan(city_.nodes[a].position) + armA.dir * armA.mouth,
            toPlan(city_.nodes[b].position) + armB.dir * armB.mouth};
}

}  // namespace content
