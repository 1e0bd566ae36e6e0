#include "content/world/Triangulate.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

constexpr float kSame = 1e-4f;

/// Drops repeated points and points on a straight line between their neighbours.
std::vector<Plan> cleaned(const std::vector<Plan>& in) {
    std::vector<Plan> pts;
    for (Plan p : in)
        if (pts.empty() || glm::length(p - pts.back()) > kSame) pts.push_back(p);
    while (pts.size() > 1 && glm::length(pts.front() - pts.back()) <= kSame) pts.pop_back();
    bool changed = true;
    while (changed && pts.size() > 3) {
        changed = false;
        for (size_t i = 0; i < pts.size() && pts.size() > 3; ++i) {
            Plan a = pts[(i + pts.size() - 1) % pts.size()], b = pts[i], c = pts[(i + 1) % pts.size()];
            float len = glm::length(c - a);
            if (std::fabs(cross2(b - a, c - a)) <= 1e-5f * std::max(1.f, len * len) && glm::dot(b - a, c - b) >= 0) {
                pts.erase(pts.begin() + long(i));
                changed = true;
            }
        }
    }
    return pts;
}

bool insideTriangle(Plan p, Plan a, Plan b, Plan c) {
    float d1 = cross2(b - a, p - a), d2 = cross2(c - b, p - b), d3 = cross2(a - c, p - c);
    return d1 >= -1e-6f && d2 >= -1e-6f && d3 >= -1e-6f;
}

bool same(Plan a, Plan b) { return glm::length(a - b) <= kSame; }

/// Joins a hole (clockwise) to the outline (counter-clockwise) by a cut from the
/// hole's point furthest along +x to a point of the outline it can see.
std::vector<Plan> bridged(const std::vector<Plan>& outer, const std::vector<Plan>& hole) {
    size_t hi = 0;
    for (size_t i = 1; i < hole.size(); ++i)
        if (hole[i].x > hole[hi].x) hi = i;
    Plan m = hole[hi];
    // Nearest crossing of the ray from m toward +x with an edge of the outline.
    float bestX = 1e30f;
    size_t edge = 0;
    for (size_t i = 0; i < outer.size(); ++i) {
        Plan a = outer[i], b = outer[(i + 1) % outer.size()];
        if ((a.y > m.y) == (b.y > m.y)) continue;
        float x = a.x + (m.y - a.y) * (b.x - a.x) / (b.y - a.y);
        if (x >= m.x && x < bestX) bestX = x, edge = i;
    }
    size_t a = edge, b = (edge + 1) % outer.size();
    size_t vis = outer[a].x > outer[b].x ? a : b;
    // A reflex point of the outline inside the triangle (m, hit, vis) would block the
    // cut: take the one closest in angle to the ray instead.
    Plan hit{bestX, m.y};
    float bestAngle = 1e30f;
    for (size_t i = 0; i < outer.size(); ++i) {
        Plan p = outer[i];
        if (i == vis || p.x < m.x) continue;
        Plan prev = outer[(i + outer.size() - 1) % outer.size()], next = outer[(i + 1) % outer.size()];
        bool reflex = cross2(p - prev, next - p) < 0;
        Plan t0 = m, t1 = hit, t2 = outer[vis];
        if (cross2(t1 - t0, t2 - t0) < 0) std::swap(t1, t2);
        if (reflex && insideTriangle(p, t0, t1, t2)) {
            float angle = std::fabs(std::atan2(p.y - m.y, p.x - m.x));
            if (angle < bestAngle) bestAngle = angle, vis = i;
        }
    }
    std::vector<Plan> out(outer.begin(), outer.begin() + long(vis) + 1);
    for (size_t k = 0; k <= hole.size(); ++k) out.push_back(hole[(hi + k) % hole.size()]);
    out.insert(out.end(), outer.begin() + long(vis), outer.end());
    return out;
}

}  // namespace

std::vector<PlanTriangle> triangulate(const std::vector<Plan>& outlineIn, const std::vector<Plan>* holeIn) {
    std::vector<Plan> pts = cleaned(outlineIn);
    if (pts.size() < 3) return {};
    if (signedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
    if (holeIn) {
        std::vector<Plan> hole = cleaned(*holeIn);
        if (hole.size() >= 3) {
            if (signedArea(hole) > 0) std::reverse(hole.begin(), hole.end());
            pts = bridged(pts, hole);
        }
    }

    // Ear clipping: cut off a convex corner that holds no other point, again and again.
    std::vector<PlanTriangle> tris;
    std::vector<size_t> ring(pts.size());
    for (size_t i = 0; i < ring.size(); ++i) ring[i] = i;
    size_t guard = 0;
    size_t i = 0;
    while (ring.size() > 3 && guard < ring.size()) {
        size_t n = ring.size();
        Plan a = pts[ring[(i + n - 1) % n]], b = pts[ring[i % n]], c = pts[ring[(i + 1) % n]];
        bool ear = cross2(b - a, c - b) > 1e-7f;
        if (ear) {
            for (size_t k = 0; k < n && ear; ++k) {
                Plan p = pts[ring[k]];
                if (same(p, a) || same(p, b) || same(p, c)) continue;
                if (insideTriangle(p, a, b, c)) ear = false;
            }
        }
        if (ear) {
            tris.push_back({a, b, c});
            ring.erase(ring.begin() + long(i % n));
            guard = 0;
            if (i >= ring.size()) i = 0;
        } else {
            ++guard;
            i = (i + 1) % n;
        }
    }
    if (ring.size() > 3) {
        // Only degenerate corners are left (slivers of zero area): close with a fan.
        for (size_t k = 1; k + 1 < ring.size(); ++k) {
            PlanTriangle t{pts[ring[0]], pts[ring[k]], pts[ring[k + 1]]};
            if (cross2(t[1] - t[0], t[2] - t[0]) > 0) tris.push_back(t);
        }
    } else if (ring.size() == 3) {
        PlanTriangle t{pts[ring[0]], pts[ring[1]], pts[ring[2]]};
        if (cross2(t[1] - t[0], t[2] - t[0]) > 0) tris.push_back(t);
    }
    return tris;
}

}  // namespace content
