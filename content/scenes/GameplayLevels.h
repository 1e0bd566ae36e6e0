#pragma once
// The levels of the gameplay scene: each level's content under its own root,
// its record for the gameplay controller and the texts of its mission dialog.

#include <functional>
#include <string>
#include <vector>

#include "content/levels/LevelLook.h"
#include "level/LevelInfo.h"
#include "platform/minimap/Minimap.h"

namespace kb {
class Runtime;
}

namespace content {

struct GameplayLevel {
    kerbside::LevelInfo info;
    std::string title;        ///< the mission dialog's heading
    std::string destination;  ///< the mission dialog's description of the route
    LevelLook look;           ///< time of day and weather
    std::vector<kb::MinimapStroke> mapRoads;  ///< the streets the minimap draws for this level
};

/// Builds the world and every level of a gameplay scene into the open scene.
using LevelSource = std::function<std::vector<GameplayLevel>(kb::Runtime&)>;

/// A small level on its own: flat ground, a start pose, a few cones, no stops.
/// It plays the level core without the city (tests and the fallback).
std::vector<GameplayLevel> buildPracticeLevels(kb::Runtime& rt);

}  // namespace content
