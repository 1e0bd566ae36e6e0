#pragma once
// The game's own levels: the shared city and every level of levels.json,
// read and checked once, built into each gameplay scene.

#include <memory>
#include <vector>

#include "content/buses/BusCatalogue.h"
#include "content/levels/LevelData.h"
#include "content/scenes/GameplayLevels.h"
#include "content/world/CityMap.h"

namespace content {

struct ShippedLevels {
    CityMap city;
    std::vector<LevelData> levels;
    std::vector<BusSpec> buses;
};

/// Reads city.json and levels.json (throws ContentError on a bad file).
std::shared_ptr<const ShippedLevels> loadShippedLevels(const std::vector<BusSpec>& buses);

/// The mission dialog's description of a level.
std::string missionText(const LevelData& level);

/// The streets of the city as the minimap draws them.
std::vector<kb::MinimapStroke> mapRoads(const CityMap& city);

/// A level source that builds the city and every shipped level.
LevelSource shippedLevelSource(std::shared_ptr<const ShippedLevels> shipped);

}  // namespace content
