#pragma once
// Lamp posts along the city's roads, at the back of the pavement on alternate
// sides. After dark their heads glow and each throws a pool of light on the
// road (a glow, not a light: the city has hundreds, the renderer a few lights).

#include "content/world/CityMap.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace content {

/// Builds "StreetLights" under parent (its NightLights switches every lamp).
kb::GameObject& buildStreetLights(kb::Runtime& rt, const CityMap& city, kb::Transform* parent = nullptr);

}  // namespace content
