#pragma once
// Builds a level's stations and road furniture from its record: fuel pumps
// and service stations (a bay of the pump or service kind at a city stop,
// with its pump island or workshop, and at the service station the worker
// with its start, return and camera poses), puncture zones with their
// close-up camera and burst sound, boom barriers and gates with their
// trigger volumes, and bollard pairs with the triggers that sink and raise
// them. Everything is made under the level's root.

#include <vector>

#include "content/levels/BayBuilder.h"
#include "content/levels/LevelData.h"
#include "content/world/CityMap.h"

namespace kb {
class Runtime;
class Transform;
}  // namespace kb

namespace content {

/// State names of the furniture's animators (the driver waits on them).
inline constexpr const char* kBoomOpenState = "Opened";
inline constexpr const char* kBollardDownState = "Down";

/// Builds the level's pumps and service stations (call inside a BuildScope).
void buildStations(kb::Runtime& rt, const LevelData& level, const CityMap& city, const BayOptions& bayTemplate,
                   kb::Transform& levelRoot);

/// Builds the level's puncture zones, barriers, gates and bollards (the other
/// hazard kinds are HazardBuilder's).
void buildRoadFurniture(kb::Runtime& rt, const LevelData& level, kb::Transform& levelRoot);

}  // namespace content
