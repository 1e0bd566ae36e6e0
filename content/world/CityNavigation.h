#pragma once
// Where the city's people walk: the pavements (their tops; kerb faces are too
// steep to count), a crossing over each road at every junction, and the road
// area of every bus-stop bay, where a parked bus's door opens. The build
// bakes the shipped city's walking mesh into a file (apps/navbake); a run
// reads it once and shares it with every gameplay scene.

#include <cstdint>
#include <memory>

#include "content/world/CityMap.h"
#include "platform/navigation/NavGeometry.h"
#include "platform/navigation/NavMeshData.h"

namespace content {

class RoadLayout;

/// Width of a pedestrian crossing (along the road) and its distance past the
/// junction's corner into the road.
inline constexpr float kCrossingWidth = 3.f;
inline constexpr float kCrossingSetback = 2.5f;

/// The walkable surfaces of a validated city, in world space.
kb::NavGeometry cityWalkGeometry(const CityMap& city, const RoadLayout& layout);

/// A key over everything in the city its walkable geometry is made from
/// (and the version of how it is made): the baked file carries it, so a run
/// checks the file against the city it loaded without making the geometry.
std::uint64_t cityWalkKey(const CityMap& city);

/// The name of the baked walking mesh beside the data files (see bakedFile).
inline constexpr const char* kCityNavMeshFile = "city.navmesh";

/// The city's walking mesh, read from the baked file when it was made from
/// this city's walkable geometry and the same build settings, else built
/// (with a log line saying why). Kept for the rest of the run: a later call
/// for the same city returns the same mesh at once.
/// A city from loadCityMap (CityCheck::Loaded) is not checked again.
std::shared_ptr<const kb::NavMeshData> cityNavMesh(const CityMap& city, CityCheck check = CityCheck::Check);

}  // namespace content
