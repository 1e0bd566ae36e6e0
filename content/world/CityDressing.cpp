#include "content/world/CityDressing.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/ContentError.h"

namespace content {
namespace {

constexpr float kDressingPi = 3.14159265358979f;

/// A small deterministic generator (splitmix64), so the same seed lays out the
/// same city on every machine and standard library.
class Dice {
public:
    explicit Dice(uint64_t seed) : state_(seed) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    float unit() { return float(next() >> 40) / float(1ull << 24); }
    float in(Range r) { return r.min + (r.max - r.min) * unit(); }
    size_t pick(size_t n) { return size_t(next() % n); }

private:
    uint64_t state_;
};

/// A building's footprint as a turned rectangle.
struct Footprint {
    Plan centre, axisX, axisZ;  // unit axes
    float halfX, halfZ;
    float reach;  // half the diagonal: no extent along any axis is longer

    std::array<Plan, 4> corners() const {
        return {centre - axisX * halfX - axisZ * halfZ, centre + axisX * halfX - axisZ * halfZ,
                centre + axisX * halfX + axisZ * halfZ, centre - axisX * halfX + axisZ * halfZ};
    }
    bool contains(Plan p, float margin = 0) const {
        Plan d = p - centre;
        return std::fabs(glm::dot(d, axisX)) <= halfX + margin && std::fabs(glm::dot(d, axisZ)) <= halfZ + margin;
    }
};

Footprint footprintOf(const Building& b) {
    float c = std::cos(b.yaw * kDressingPi / 180.f), s = std::sin(b.yaw * kDressingPi / 180.f);
    const float halfX = b.size.x * 0.5f, halfZ = b.size.z * 0.5f;
    return {toPlan(b.centre), {c, -s}, {s, c}, halfX, halfZ, std::sqrt(halfX * halfX + halfZ * halfZ)};
}

/// Separating-axis test of two turned rectangles kept `gap` apart.
bool overlaps(const Footprint& a, const Footprint& b, float gap) {
    // Most lots are far from a candidate. Centres more than sqrt(2) times the
    // two reaches and the gap apart are that far apart along one of a's two
    // axes by at least 1/sqrt(2) of it, beyond any extents: the test below
    // would answer no there. The margin is well beyond float rounding, so
    // every answer is the one the full test gives.
    constexpr float kMargin = 0.05f;
    const Plan d = b.centre - a.centre;
    const float apart = a.reach + b.reach + gap + kMargin;
    if (glm::dot(d, d) > 2.f * apart * apart) return false;
    for (Plan axis : {a.axisX, a.axisZ, b.axisX, b.axisZ}) {
        auto extent = [&](const Footprint& f) {
            return std::fabs(glm::dot(f.axisX, axis)) * f.halfX + std::fabs(glm::dot(f.axisZ, axis)) * f.halfZ;
        };
        float dist = std::fabs(glm::dot(b.centre - a.centre, axis));
        if (dist > extent(a) + extent(b) + gap) return false;
    }
    return true;
}

/// A run of consecutive outline edges and the box round them: a point far
/// from the box is far from every edge in it, so onBlock measures few edges.
struct EdgeRun {
    size_t first = 0, end = 0;  // edges [first, end), edge i from point i to i + 1
    Plan lo{0, 0}, hi{0, 0};
};

/// One block as the dressing sees it: the verge outline and which side is inside.
struct Block {
    std::vector<Plan> outline;
    std::vector<int> cornerStart;
    bool outer = false;
    bool park = false;
    std::vector<EdgeRun> runs;
};

constexpr size_t kEdgesPerRun = 16;
// A run is skipped only when its box is this much farther than the clearance,
// well beyond float rounding, so every answer is the one measuring each edge gives.
constexpr float kRunSkipMargin = 0.05f;

std::vector<EdgeRun> edgeRunsOf(const std::vector<Plan>& pts) {
    std::vector<EdgeRun> runs;
    const size_t n = pts.size();
    for (size_t first = 0; first < n; first += kEdgesPerRun) {
        EdgeRun run;
        run.first = first;
        run.end = std::min(n, first + kEdgesPerRun);
        run.lo = run.hi = pts[first];
        for (size_t i = first; i < run.end; ++i) {
            const Plan& q = pts[(i + 1) % n];
            run.lo = glm::min(run.lo, glm::min(pts[i], q));
            run.hi = glm::max(run.hi, glm::max(pts[i], q));
        }
        runs.push_back(run);
    }
    return runs;
}

class Dresser {
public:
    Dresser(CityMap& city, const RoadLayout& layout, const DressingRules& rules)
        : city_(city), rules_(rules), dice_(rules.seed) {
        for (const RoadFace& f : layout.faces()) {
            Outline o = layout.outline(f, city.pavementWidth);
            std::vector<EdgeRun> runs = edgeRunsOf(o.points);
            blocks_.push_back({std::move(o.points), std::move(o.cornerStart), f.outer, false, std::move(runs)});
        }
        for (const Building& b : city.buildings) placed_.push_back(footprintOf(b));
        for (size_t i = 0; i < rules.parks.size(); ++i) {
            Block* block = nullptr;
            for (Block& b : blocks_)
                if (!b.outer && insideOutline(b.outline, rules.parks[i])) block = &b;
            if (!block) throw ContentError("dressing.parks[" + std::to_string(i) + "]: not inside any block");
            block->park = true;
        }
    }

    void run() {
        for (const Block& b : blocks_)
            if (!b.park) lineStreetsWithBuildings(b);
        for (const Block& b : blocks_) {
            plantVergeRow(b);
            if (b.park) plantPark(b);
        }
    }

private:
    /// Inside the block, at least `clearance` from its verge edge and within the extent.
    bool onBlock(const Block& b, Plan p, float clearance) const {
        if (p.x < city_.extentMin.x + clearance || p.x > city_.extentMax.x - clearance ||
            p.y < city_.extentMin.z + clearance || p.y > city_.extentMax.z - clearance)
            return false;
        bool inside = insideOutline(b.outline, p);
        if (inside == b.outer) return false;
        // Every edge at least `clearance` away; the first one nearer settles it.
        const std::vector<Plan>& pts = b.outline;
        const size_t n = pts.size();
        const float far = clearance + kRunSkipMargin;
        for (const EdgeRun& run : b.runs) {
            const float dx = std::max({run.lo.x - p.x, p.x - run.hi.x, 0.f});
            const float dz = std::max({run.lo.y - p.y, p.y - run.hi.y, 0.f});
            if (dx > far || dz > far) continue;
            for (size_t i = run.first; i < run.end; ++i)
                if (distanceToSegment(p, pts[i], pts[(i + 1) % n]) < clearance) return false;
        }
        return true;
    }

    bool fits(const Block& b, const Footprint& f) const {
        for (Plan c : f.corners())
            if (!onBlock(b, c, 1.f)) return false;
        for (Plan p : b.outline)
            if (f.contains(p, 1.f)) return false;
        for (const Footprint& other : placed_)
            if (overlaps(f, other, 1.5f)) return false;
        return true;
    }

    float heightAt(Plan p) {
        float h = dice_.in(rules_.height);
        if (rules_.centreRadius > 0) {
            float t = 1 - std::min(1.f, glm::length(p - rules_.centre) / rules_.centreRadius);
            h += (rules_.centreHeight - rules_.height.max) * t * t * (0.6f + 0.4f * dice_.unit());
        }
        return std::max(h, rules_.height.min);
    }

    /// The straight stretches of a block's edge, where buildings face the street.
    template <class Fn>
    void forEachSide(const Block& b, Fn fn) const {
        const size_t corners = b.cornerStart.size();
        for (size_t k = 0; k < corners; ++k) {
            size_t endOfCorner = (k + 1 < corners ? size_t(b.cornerStart[k + 1]) : b.outline.size()) - 1;
            size_t startOfNext = k + 1 < corners ? size_t(b.cornerStart[k + 1]) : 0;
            Plan s = b.outline[endOfCorner], e = b.outline[startOfNext];
            float len = glm::length(e - s);
            if (len > 1) fn(s, (e - s) / len, len);
        }
    }

    void lineStreetsWithBuildings(const Block& b) {
        forEachSide(b, [&](Plan start, Plan dir, float len) {
            Plan inward = leftOf(dir);
            float rowStart = rules_.setback;
            for (int row = 0; row < rules_.rows; ++row) {
                float s = dice_.in({1, 6});
                while (s < len) {
                    float width = dice_.in(rules_.lotWidth);
                    float depth = dice_.in(rules_.depth);
                    float setback = rowStart + dice_.in({0, 1.5f});
                    Plan centre = start + dir * (s + width * 0.5f) + inward * (setback + depth * 0.5f);
                    Building bld;
                    bld.centre = fromPlan(centre);
                    bld.yaw = std::atan2(dir.x, dir.y) * 180.f / kDressingPi;
                    bld.size = {depth, heightAt(centre), width};
                    bld.color = rules_.palette[dice_.pick(rules_.palette.size())];
                    Footprint f = footprintOf(bld);
                    if (s + width <= len && fits(b, f)) {
                        city_.buildings.push_back(bld);
                        placed_.push_back(f);
                    }
                    s += width + dice_.in(rules_.lotGap);
                }
                // The next row stands behind the deepest lot of this one, across a yard.
                rowStart += rules_.depth.max + 1.5f + rules_.lotGap.max;
            }
        });
    }

    bool clearOfBuildings(Plan p, float margin) const {
        for (const Footprint& f : placed_)
            if (f.contains(p, margin)) return false;
        return true;
    }

    void plant(Plan p) {
        city_.trees.push_back({fromPlan(p), dice_.in(rules_.treeHeight)});
    }

    void plantVergeRow(const Block& b) {
        if (rules_.treeSpacing <= 0) return;
        forEachSide(b, [&](Plan start, Plan dir, float len) {
            Plan inward = leftOf(dir);
            for (float s = rules_.treeSpacing * 0.5f; s < len - 3; s += rules_.treeSpacing) {
                Plan p = start + dir * (s + dice_.in({-2, 2})) + inward * rules_.treeInset;
                if (onBlock(b, p, rules_.treeInset * 0.8f) && clearOfBuildings(p, 2.f)) plant(p);
            }
        });
    }

    void plantPark(const Block& b) {
        if (rules_.treeSpacing <= 0) return;
        float lo = 1e9f, hi = -1e9f, loZ = 1e9f, hiZ = -1e9f;
        for (Plan p : b.outline) lo = std::min(lo, p.x), hi = std::max(hi, p.x), loZ = std::min(loZ, p.y), hiZ = std::max(hiZ, p.y);
        float step = rules_.treeSpacing * 0.9f;
        for (float x = lo + step; x < hi; x += step)
            for (float z = loZ + step; z < hiZ; z += step) {
                Plan p{x + dice_.in({-3, 3}), z + dice_.in({-3, 3})};
                if (onBlock(b, p, rules_.treeInset + 4) && clearOfBuildings(p, 2.f)) plant(p);
            }
    }

    CityMap& city_;
    const DressingRules& rules_;
    Dice dice_;
    std::vector<Block> blocks_;
    std::vector<Footprint> placed_;
};

}  // namespace

void layOutDressing(CityMap& city, const RoadLayout& layout, const DressingRules& rules) {
    Dresser(city, layout, rules).run();
}

}  // namespace content
