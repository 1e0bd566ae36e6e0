#pragma once
// What stands at a bus stop: a glass shelter with a bench at the back of the
// pavement and a stop sign near the front of the bay, where the doors open.

#include "content/world/CityMap.h"
#include "content/world/CityMaterials.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace content {

/// Builds "Stop <name>" under parent: its origin is on the kerb line beside the
/// bay's centre at pavement height, facing the bay's heading (+x points away from
/// the road); children "Shelter" and "Sign". The stop must be placed (validated).
kb::GameObject& buildStopFurniture(kb::Runtime& runtime, kb::Transform& parent, const StopSite& stop,
                                   const CityMap& city, const CityMaterials& materials);

/// Where a placed stop's bay meets the kerb: the point on the kerb line beside the
/// bay's centre (y = 0) and the heading of the road there.
struct KerbPlace {
    kb::Vec3 point{0, 0, 0};
    float heading = 0;
};
KerbPlace kerbBesideBay(const StopSite& stop, const CityMap& city);

}  // namespace content
