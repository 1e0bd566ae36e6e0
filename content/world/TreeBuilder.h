#pragma once
// The city's trees, broadleaf and conifer: trunks and layered crowns merged
// into one mesh per material. Trees stand on the verge, behind the terrain a
// bus already fails on, so they carry no colliders.

#include "content/world/CityMap.h"
#include "content/world/CityMaterials.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace content {

/// Builds "Trees" under parent and returns it.
kb::GameObject& buildTrees(kb::Runtime& runtime, kb::Transform& parent, const CityMap& city, const CityMaterials& materials);

}  // namespace content
