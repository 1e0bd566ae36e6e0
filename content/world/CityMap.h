#pragma once
// The shared city as data: the road network (nodes joined by straight segments),
// the bus stops beside it and the dressing the builder places around it. Every
// level drives in this one city; routes are lists of node names.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"

namespace content {

/// A junction, bend point or road end, on the road surface (y = 0).
struct RoadNode {
    std::string name;
    kb::Vec3 position{0, 0, 0};
};

/// A straight two-lane road between two nodes; traffic drives on the right.
struct RoadSegment {
    std::string from, to;
    float width = 8.f;  ///< kerb to kerb, metres
};

/// A bus stop beside a road.
struct StopSite {
    std::string name;             ///< e.g. "Market Street"
    kb::Vec3 bayCentre{0, 0, 0};  ///< centre of the bay on the road surface, in the right-hand lane by the kerb
    float heading = 0;            ///< yaw in degrees a bus faces when parked in the bay (0 = +z, 90 = +x)
    float bayLength = 16.f;       ///< room the level may use for the bay
    float bayWidth = 3.6f;
};

/// A block of buildings: an axis-aligned box standing on the ground.
struct Building {
    kb::Vec3 centre{0, 0, 0};  ///< centre of the footprint at ground level
    kb::Vec3 size{10, 10, 10}; ///< x, y (height), z
    kb::Color color{0.7f, 0.7f, 0.7f, 1};
};

/// A tree at a point on the verge.
struct Tree {
    kb::Vec3 position{0, 0, 0};
    float height = 6.f;
};

/// The whole city as loaded from city.json.
struct CityMap {
    std::vector<RoadNode> nodes;
    std::vector<RoadSegment> segments;
    std::vector<StopSite> stops;
    std::vector<Building> buildings;
    std::vector<Tree> trees;
    float pavementWidth = 3.f;     ///< kerb to verge
    float kerbHeight = 0.15f;      ///< pavement top above the road
    float vergeHeight = 0.3f;      ///< top of the grass verge (the "GroundCollider" terrain)
    float cornerRadius = 14.f;     ///< radius of the lane centre line round junction corners
    kb::Vec3 extentMin{-500, 0, -500};  ///< ground area the builder covers
    kb::Vec3 extentMax{500, 0, 500};

    /// The node of that name, or nullptr.
    const RoadNode* node(std::string_view name) const;
    /// The stop of that name, or nullptr.
    const StopSite* stop(std::string_view name) const;
    /// The segment joining two nodes in either direction, or nullptr.
    const RoadSegment* segmentBetween(std::string_view a, std::string_view b) const;
};

/// Loads and validates city.json; throws content::ContentError (a message naming the
/// file and the place) on any error.
CityMap loadCityMap(const std::filesystem::path& file);

/// Points along the right-hand lane of a route through the named nodes, laneOffset
/// metres right of each segment's centre line, with corners rounded at the inner
/// nodes so a 12 m bus can follow them. Throws ContentError when a node is unknown
/// or two consecutive nodes are not joined by a segment.
std::vector<kb::Vec3> laneWaypoints(const CityMap& city, const std::vector<std::string>& nodeNames,
                                    float laneOffset);

}  // namespace content
