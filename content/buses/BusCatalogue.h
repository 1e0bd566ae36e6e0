#pragma once
// The buses of the game as content/data/buses.json describes them. The order
// of the list is the bus index: the garage's list, the gameplay scene's
// template list and every per-bus list share it.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/math/Math.h"

namespace content {

/// How a bus looks beyond its size and paint (the optional "shape" object of
/// a bus in buses.json; every field has a default, so a bus without it still
/// looks like a bus).
struct BusShape {
    float noseRounding = 0.35f;  ///< radius of the front's roof and corner edges, metres
    float tailRounding = 0.15f;  ///< the same at the back
    float roofRounding = 0.25f;  ///< radius of the roof's long edges
    int windowRows = 1;          ///< rows of side windows (2: an upper deck)
    int windowsPerRow = 6;       ///< side windows in a row, each side
    bool mirrors = true;         ///< outside mirrors on arms
    bool roundLights = true;     ///< round headlights (false: square lamps)
    kb::Color rim = kb::Color::rgb8(190, 192, 198);  ///< wheel rims
    bool wheelArches = true;     ///< dark arches over the wheels
};

struct BusSpec {
    std::string name;            ///< shown in the garage
    kb::Color body;              ///< paint of the body
    kb::Color accent;            ///< window band, bumpers
    float length = 12.f;         ///< metres, front to back
    float width = 2.5f;
    float height = 3.f;
    float mass = 12000.f;        ///< kg
    float enginePower = 250.f;   ///< kW
    float maxSpeedKmh = 85.f;
    float wheelRadius = 0.5f;
    std::vector<float> axles;    ///< axle positions along the bus (+ forward of the centre); the first steers
    int seats = 16;              ///< seat markers (passenger slots)
    std::vector<float> doors;    ///< door positions along the right side
    int price = 0;               ///< coins in the garage
    // The garage's three stat bars: display values only (0..10); the bus
    // drives by its mass, power and axles, never by these.
    float speedStat = 5.f;
    float brakesStat = 5.f;
    float handlingStat = 5.f;
    /// Body colour shown in the garage with each livery pattern, by pattern index.
    std::vector<kb::Color> patternColors;
    BusShape shape;
};

/// Fewest buses the game ships.
inline constexpr size_t kMinBuses = 3;

/// Reads and checks a buses file; throws ContentError naming the file, the
/// bus index and the field on any error (nothing is returned then).
std::vector<BusSpec> loadBusCatalogue(const std::filesystem::path& file);
/// Parses buses text; fileName only labels the messages.
std::vector<BusSpec> parseBusCatalogue(std::string_view text, const std::string& fileName = "buses.json");

/// The buses of a buses file already read (for reading its garage part from
/// the same document); fileName only labels the messages.
std::vector<BusSpec> busesFromDocument(const nlohmann::json& doc, const std::string& fileName);

/// The shipped catalogue (content/data/buses.json).
const std::vector<BusSpec>& shippedBuses();

}  // namespace content
