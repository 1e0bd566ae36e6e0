#pragma once
// The plan of the road network on the ground: which roads leave each node and in
// what order, the kerb corners between them (rounded junction corners, bends,
// dead ends), how far each corner reaches into its roads, and the city blocks
// (the faces of the network) with their kerb and verge outlines. Everything the
// builder, the stop check and the lane waypoints need to agree on.
//
// Plan coordinates are (x, z) seen from above with z up the page; angles count
// counter-clockwise from +x; "right" of a direction is a clockwise quarter turn.

#include <vector>

#include <glm/glm.hpp>

namespace content {

struct CityMap;

using Plan = glm::vec2;

inline Plan toPlan(const glm::vec3& p) { return {p.x, p.z}; }
inline glm::vec3 fromPlan(Plan p, float y = 0) { return {p.x, y, p.y}; }
inline Plan rightOf(Plan d) { return {d.y, -d.x}; }
inline Plan leftOf(Plan d) { return {-d.y, d.x}; }
inline float cross2(Plan a, Plan b) { return a.x * b.y - a.y * b.x; }

/// One road leaving a node.
struct RoadArm {
    int segment = -1;
    int otherNode = -1;
    Plan dir{0, 0};        ///< unit direction away from the node
    float angle = 0;       ///< radians, counter-clockwise from +x
    float halfWidth = 4;
    float mouth = 0;       ///< distance from the node where the corners end and the straight road starts
};

/// What kind of kerb line joins two neighbouring roads of a node.
enum class CornerKind {
    Fillet,     ///< a rounded kerb corner (junction corner, inside of a bend)
    Straight,   ///< the roads continue in a line (the flat side of a T)
    BendOuter,  ///< outside of a bend: an arc round the inside corner's centre
    DeadEnd,    ///< the road ends in a half circle
};

/// The kerb corner in the wedge that runs counter-clockwise from arm `armOut` to
/// arm `armIn` of a node (armIn = armOut + 1 round the node).
struct RoadCorner {
    int node = -1;
    int armOut = 0, armIn = 0;
    CornerKind kind = CornerKind::Straight;
    Plan centre{0, 0};  ///< centre of the arc (Fillet, BendOuter)
    float radius = 0;   ///< kerb radius at the kerb line (Fillet, BendOuter)
    int steps = 1;      ///< arc pieces, the same for every inset so outlines pair up point by point
};

/// A city block: the area enclosed by roads, or the outskirts round the whole network.
struct RoadFace {
    std::vector<int> corners;  ///< in order round the block, the block on the left
    bool outer = false;        ///< the outskirts: the area outside the outline
};

/// An outline of a block at some inset behind the kerb.
struct Outline {
    std::vector<Plan> points;       ///< the block on the left
    std::vector<int> cornerStart;   ///< index of the first point of each corner
};

/// Geometry of a validated road network. The constructor throws ContentError
/// (without a file name) when the roads cannot be laid out.
class RoadLayout {
public:
    explicit RoadLayout(const CityMap& city);

    const CityMap& city() const { return city_; }
    const std::vector<std::vector<RoadArm>>& arms() const { return arms_; }
    const std::vector<RoadCorner>& corners() const { return corners_; }
    const std::vector<RoadFace>& faces() const { return faces_; }

    /// The arm of node `node` that runs along segment `segment`.
    const RoadArm& arm(int node, int segment) const;
    /// The corner of a node in the wedge starting at arm index armOut.
    const RoadCorner& corner(int node, int armOut) const;
    /// The points of a corner's kerb line moved `inset` metres away from the road.
    std::vector<Plan> cornerLine(const RoadCorner& corner, float inset) const;
    /// The outline of a block `inset` metres behind its kerbs.
    Outline outline(const RoadFace& face, float inset) const;
    /// Centre line of the road round a bend node (empty for any other node).
    std::vector<Plan> bendCentreLine(int node) const;
    /// The straight part of a segment's centre line, from the mouth at its
    /// `from` end to the mouth at its `to` end.
    std::pair<Plan, Plan> straightPart(int segment) const;

    /// Kerb radius at a junction node, or centre-line radius at a bend node.
    float nodeRadius(int node) const;

private:
    void collectArms();
    void buildCorners();
    void measureMouths();
    void traceFaces();
    Plan tangentPoint(const RoadCorner& c, int arm, float inset) const;

    const CityMap& city_;
    std::vector<std::vector<RoadArm>> arms_;
    std::vector<RoadCorner> corners_;
    std::vector<std::vector<int>> cornerIndex_;  // per node, per armOut
    std::vector<RoadFace> faces_;
};

/// Signed area of a closed outline (positive when counter-clockwise).
float signedArea(const std::vector<Plan>& points);
/// True when p is inside the closed outline (either orientation).
bool insideOutline(const std::vector<Plan>& points, Plan p);
/// Distance from p to the segment a-b.
float distanceToSegment(Plan p, Plan a, Plan b);

}  // namespace content
