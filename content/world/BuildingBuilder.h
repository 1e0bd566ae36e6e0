#pragma once
// The city's buildings: their walls and roofs merged into a few meshes (one per
// facade material), and one box collider each.

#include "content/world/CityMap.h"
#include "content/world/CityMaterials.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace content {

/// Builds "Buildings" under parent and returns it.
kb::GameObject& buildBuildings(kb::Runtime& runtime, kb::Transform& parent, const CityMap& city, CityMaterials& materials);

}  // namespace content
