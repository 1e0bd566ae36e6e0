#pragma once
// Builds the shared city from its map: road surfaces (drivable triangle meshes in
// tiles), lane markings, pavements and kerbs, grass verges tagged "GroundCollider"
// (terrain that fails the level when the bus touches it), buildings, trees and a
// shelter with a sign at every bus stop. Everything hangs under one root "City".

#include "content/world/CityMap.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace content {

/// Builds the city under a new root object "City" in the open scene and returns
/// it; a city from loadCityMap (CityCheck::Loaded) is not checked again.
kb::GameObject& buildCity(kb::Runtime& runtime, const CityMap& city, CityCheck check = CityCheck::Check);

}  // namespace content
