#pragma once
// The ground of the city as world-space meshes, before they are cut into tiles:
// pavements with their kerbs, the grass verge behind them with its front wall,
// the painted lines on the roads and the fields beyond the city's edge. The road
// surface itself is a flat plane at y = 0 under all of it.

#include "content/world/CityMap.h"
#include "content/world/RoadLayout.h"
#include "platform/render/Mesh.h"

namespace content {

struct GroundMeshes {
    kb::Mesh pavement;    ///< pavement tops and the kerb faces toward the road
    kb::Mesh vergeTop;    ///< the grass of every block, at vergeHeight
    kb::Mesh vergeWalls;  ///< the faces from the pavement up to the grass
    kb::Mesh markings;    ///< centre lines and stop lines, just above the road
    kb::Mesh outskirts;   ///< grass beyond the extent, for the view only
};

GroundMeshes buildGroundMeshes(const CityMap& city, const RoadLayout& layout);

}  // namespace content
