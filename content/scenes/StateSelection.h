#pragma once
// The main menu's state selection: the
// regions of the city and their routes as task cards, a detail box with the
// chosen route's details and its play button, the map of each region, and the
// time-of-day and weather choosers that set the menu's own sky. Behind it the
// menu's sky, rain and thunderstorm.

#include <string>
#include <vector>

#include "content/levels/LevelData.h"
#include "platform/core/GameObject.h"

namespace kb {
class Runtime;
class Transform;
}  // namespace kb

namespace content {

/// A region of the city and the levels that are its routes, in order.
struct StateRoutes {
    std::string name;
    std::vector<int> levels;
};

/// The regions of the main menu: the centre's three short runs and the two
/// longer runs out to the old town and the harbour (levels beyond `levelCount` are dropped).
std::vector<StateRoutes> menuStates(int levelCount);

/// The 3D backdrop of the menu: camera, sun, sky, rain and thunderstorm, and the SelectionMenuController.
kb::GameObject& buildMenuSky(kb::Runtime& rt);

/// Builds the state-selection panel (inactive) under the menu canvas and returns it.
kb::GameObject& buildStateSelection(kb::Runtime& rt, kb::Transform& canvas, kb::GameObject& menuSky,
                                    const std::vector<LevelData>& levels);

}  // namespace content
