#pragma once
// Reads content/data/levels.json into level records and checks every field
// against the city: unknown stops or road nodes, routes that skip a road,
// stops that do not lie beside their route and out-of-range numbers are
// errors that name the file, the level index and the field. Nothing is
// returned from a file with any error, so the game never half-loads.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "content/levels/LevelData.h"
#include "content/world/CityMap.h"

namespace content {

/// Lateral offset of the driving line from a road's centre line: the middle of
/// the right-hand lane of a two-lane road of that width.
float laneOffsetFor(float roadWidth);

/// Loads and validates a levels file; throws ContentError on any error.
std::vector<LevelData> loadLevels(const std::filesystem::path& file, const CityMap& city);

/// Parses and validates levels text; fileName only labels the messages.
std::vector<LevelData> parseLevels(std::string_view text, const CityMap& city,
                                   const std::string& fileName = "levels.json");

/// The driving line of a route (right-hand lane through its nodes).
std::vector<kb::Vec3> routeLine(const CityMap& city, const std::vector<std::string>& nodes);
/// The same with the city's road layout made once by the caller.
std::vector<kb::Vec3> routeLine(const CityMap& city, const RoadLayout& layout, const std::vector<std::string>& nodes);

/// Distance from a point to a polyline, measured on the ground plane, and
/// the distance along the line of the nearest point.
struct LineProjection {
    float distance = 0;  ///< from the point to the line
    float along = 0;     ///< from the line's start to the nearest point
};
LineProjection projectOnLine(const std::vector<kb::Vec3>& line, const kb::Vec3& point);

}  // namespace content
