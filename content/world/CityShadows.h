#pragma once
// The city's static contact shadows: a soft patch under every tree's crown
// and a soft band along the foot of every building, merged into one mesh per
// square tile, so the renderer culls the tiles out of view and draws each
// visible one in a single call; CityShadowRange draws only the tiles near the viewer.

#include "content/world/CityMap.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace content {

/// Side of a shadow tile, metres (as the road's ground tiles).
inline constexpr float kShadowTileSize = 100.f;

/// Builds "Shadows" under parent, one child per tile that holds any, and returns it.
kb::GameObject& buildCityShadows(kb::Runtime& runtime, kb::Transform& parent, const CityMap& city);

}  // namespace content
