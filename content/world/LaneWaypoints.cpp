// Waypoints along the right-hand lane of a route, for drivers that follow points
// (the autoplay bot, and anything that needs to know where a bus will be).

#include <cmath>
#include <string>

#include "content/ContentError.h"
#include "content/world/CityMap.h"
#include "content/world/RoadLayout.h"

namespace content {
namespace {

constexpr float kLanePi = 3.14159265358979f;
constexpr float kDeg = kLanePi / 180.f;
constexpr float kStraightStep = 5.f;   // metres between points on straight road
constexpr float kArcStep = 5.f * kDeg; // turn between points round a corner

std::string laneQuoted(const std::string& s) { return "\"" + s + "\""; }

void runTo(std::vector<Plan>& pts, Plan target) {
    Plan from = pts.back();
    float dist = glm::length(target - from);
    int n = std::max(1, int(std::ceil(dist / kStraightStep)));
    if (dist < 1e-3f) return;
    for (int i = 1; i <= n; ++i) pts.push_back(from + (target - from) * (float(i) / float(n)));
}

}  // namespace

std::vector<kb::Vec3> laneWaypoints(const CityMap& city, const std::vector<std::string>& names, float laneOffset) {
    return laneWaypoints(city, RoadLayout(city), names, laneOffset);
}

std::vector<kb::Vec3> laneWaypoints(const CityMap& city, const RoadLayout& layout, const std::vector<std::string>& names,
                                    float laneOffset) {
    if (!std::isfinite(laneOffset)) throw ContentError("route: the lane offset is not a finite number");
    if (names.size() < 2) throw ContentError("route: needs at least two nodes");
    std::vector<int> idx;
    for (const std::string& n : names) {
        int i = city.nodeIndex(n);
        if (i < 0) throw ContentError("route: unknown node " + laneQuoted(n));
        idx.push_back(i);
    }
    std::vector<Plan> dirs;
    std::vector<float> lengths, halfWidths;
    for (size_t k = 0; k + 1 < idx.size(); ++k) {
        const RoadSegment* seg = city.segmentBetween(names[k], names[k + 1]);
        if (!seg) throw ContentError("route: no segment joins " + laneQuoted(names[k]) + " and " + laneQuoted(names[k + 1]));
        Plan d = toPlan(city.nodes[idx[k + 1]].position) - toPlan(city.nodes[idx[k]].position);
        lengths.push_back(glm::length(d));
        dirs.push_back(d / lengths.back());
        halfWidths.push_back(seg->width * 0.5f);
    }

    auto nodeAt = [&](size_t k) { return toPlan(city.nodes[idx[k]].position); };
    // A route that starts or ends at a bend starts or ends where the bend's arc
    // meets the straight road: the bend point itself lies off the road.
    auto endInset = [&](size_t k, size_t seg) {
        const auto& arms = layout.arms()[idx[k]];
        bool bend = arms.size() == 2 && glm::dot(arms[0].dir, arms[1].dir) > -0.9999f;
        return bend ? layout.arm(idx[k], city.segmentIndex(names[seg], names[seg + 1])).mouth : 0.f;
    };
    std::vector<Plan> pts{nodeAt(0) + dirs[0] * endInset(0, 0) + rightOf(dirs[0]) * laneOffset};
    for (size_t k = 1; k + 1 < idx.size(); ++k) {
        Plan din = dirs[k - 1], dout = dirs[k];
        float turn = std::atan2(cross2(din, dout), glm::dot(din, dout));  // > 0: a left turn
        if (std::fabs(turn) > 170 * kDeg) throw ContentError("route: turns back at node " + laneQuoted(names[k]));
        Plan node = nodeAt(k);
        if (std::fabs(turn) < 2 * kDeg) {
            runTo(pts, node + rightOf(din) * laneOffset);
            continue;
        }
        // Where the two lane lines meet, then a circle tangent to both.
        Plan a0 = node + rightOf(din) * laneOffset;
        Plan b0 = node + rightOf(dout) * laneOffset;
        float t = cross2(b0 - a0, dout) / cross2(din, dout);
        Plan corner = a0 + din * t;
        bool left = turn > 0;
        float h = (halfWidths[k - 1] + halfWidths[k]) * 0.5f;
        float r = layout.arms()[idx[k]].size() == 2
                      ? layout.nodeRadius(idx[k]) + (left ? laneOffset : -laneOffset)           // round a bend
                      : layout.nodeRadius(idx[k]) + h + (left ? laneOffset : -laneOffset);      // round a kerb corner
        r = std::max(r, 1.f);
        float half = std::fabs(turn) * 0.5f;
        float tangent = r * std::tan(half);
        float room = 0.45f * std::min(lengths[k - 1], lengths[k]);
        if (tangent > room) tangent = room, r = tangent / std::tan(half);
        Plan arcStart = corner - din * tangent;
        Plan centre = arcStart + (left ? leftOf(din) : rightOf(din)) * r;
        runTo(pts, arcStart);
        float phi0 = std::atan2(arcStart.y - centre.y, arcStart.x - centre.x);
        int steps = std::max(2, int(std::ceil(std::fabs(turn) / kArcStep)));
        for (int i = 1; i <= steps; ++i) {
            float phi = phi0 + turn * float(i) / float(steps);
            pts.push_back(centre + Plan(std::cos(phi), std::sin(phi)) * r);
        }
    }
    const size_t last = idx.size() - 1;
    runTo(pts, nodeAt(last) - dirs.back() * endInset(last, last - 1) + rightOf(dirs.back()) * laneOffset);

    std::vector<kb::Vec3> out;
    out.reserve(pts.size());
    for (Plan p : pts) out.push_back(fromPlan(p));
    return out;
}

}  // namespace content
