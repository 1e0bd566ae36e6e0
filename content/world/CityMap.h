#pragma once
// The shared city as data: the road network (nodes joined by straight segments),
// the bus stops beside it and the buildings and trees around it. Every level
// drives in this one city; routes are lists of node names.
//
// Layout on the ground (seen from above, x east, z north): the road surface is
// flat at y = 0; every road is bordered by a pavement raised kerbHeight behind
// the kerb, and behind the pavement the grass verge (tagged "GroundCollider")
// rises to vergeHeight. Traffic drives on the right.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"

namespace content {

class RoadLayout;

/// A junction, bend point or road end, on the road surface (y = 0).
struct RoadNode {
    std::string name;
    kb::Vec3 position{0, 0, 0};
    /// At a bend (two roads): radius of the road's centre line round the bend.
    /// At a junction: radius of the kerb at its corners. 0 = the city's default.
    float radius = 0;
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
    // Filled by the loader:
    std::string segmentFrom{}, segmentTo{};  ///< the segment beside the bay, named in the direction of travel
    kb::Vec3 waitingPoint{0, 0, 0};      ///< on the pavement behind the bay, where passengers wait (y = kerb height)
};

/// A building: a box standing on the ground, turned by yaw about its centre.
struct Building {
    kb::Vec3 centre{0, 0, 0};   ///< centre of the footprint at ground level
    kb::Vec3 size{10, 10, 10};  ///< width (x), height (y), depth (z) before the turn
    float yaw = 0;              ///< degrees, as a heading
    kb::Color color{0.7f, 0.7f, 0.7f, 1};
};

/// A tree standing on the verge.
struct Tree {
    kb::Vec3 position{0, 0, 0};  ///< foot of the trunk
    float height = 6.f;
};

/// The whole city as loaded from city.json.
struct CityMap {
    std::vector<RoadNode> nodes;
    std::vector<RoadSegment> segments;
    std::vector<StopSite> stops;
    std::vector<Building> buildings;  ///< the listed ones and those the loader lays out along the blocks
    std::vector<Tree> trees;
    float pavementWidth = 4.f;   ///< kerb to verge
    float kerbHeight = 0.15f;    ///< pavement top above the road
    float vergeHeight = 0.9f;    ///< top of the grass verge behind the pavement (above a bus body's underside)
    float cornerRadius = 12.f;   ///< default kerb radius at junction corners
    float bendRadius = 40.f;     ///< default centre-line radius at bends
    kb::Vec3 extentMin{-500, 0, -500};  ///< the ground the city covers (x and z used)
    kb::Vec3 extentMax{500, 0, 500};

    /// The node of that name, or nullptr.
    const RoadNode* node(std::string_view name) const;
    /// The stop of that name, or nullptr.
    const StopSite* stop(std::string_view name) const;
    /// The segment joining two nodes in either direction, or nullptr.
    const RoadSegment* segmentBetween(std::string_view a, std::string_view b) const;
    /// Index of the named node, or -1.
    int nodeIndex(std::string_view name) const;
    /// Index of the segment joining two nodes in either direction, or -1.
    int segmentIndex(std::string_view a, std::string_view b) const;
};

/// Loads and validates city.json; throws content::ContentError (a message naming the
/// file and the place) on any error.
CityMap loadCityMap(const std::filesystem::path& file);

/// Whether a city's builders check the map first (one assembled in code) or
/// take it as loadCityMap checked it (the shipped city, checked once a run).
enum class CityCheck { Check, Loaded };

/// Checks a city assembled in code the way the loader checks a file (names, numbers,
/// geometry, stops) and fills each stop's segment and waiting point. Throws
/// ContentError naming the place.
void validateCity(CityMap& city);

/// Points along the right-hand lane of a route through the named nodes, laneOffset
/// metres right of each segment's centre line, with corners rounded at the inner
/// nodes so a 12 m bus can follow them. Throws ContentError when a node is unknown,
/// two consecutive nodes are not joined by a segment or the route turns back.
std::vector<kb::Vec3> laneWaypoints(const CityMap& city, const std::vector<std::string>& nodeNames,
                                    float laneOffset);
/// The same with the city's road layout made once by the caller (the level
/// loader traces many routes through one city).
std::vector<kb::Vec3> laneWaypoints(const CityMap& city, const RoadLayout& layout,
                                    const std::vector<std::string>& nodeNames, float laneOffset);

}  // namespace content
