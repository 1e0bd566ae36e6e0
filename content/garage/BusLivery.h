#pragma once
// The livery pattern objects of a bus: one child per pattern of the garage's
// list under "Liveries", each a pair of decals along the body sides (pattern
// 0, plain, has none: the paint shows). The garage and the level's templates
// hang the same objects, in pattern order, on every bus.

#include <vector>

#include "content/buses/BusCatalogue.h"
#include "content/garage/GarageCatalogue.h"
#include "platform/core/Handle.h"
#include "platform/render/ProceduralTextures.h"

namespace kb {
class GameObject;
class Runtime;
}  // namespace kb

namespace content {

/// The procedural texture a livery kind is drawn with.
kb::textures::LiveryPattern liveryTexture(LiveryKind kind);

/// Height of the bottom edge of the lowest side windows above the road.
float lowestWindowBottom(const BusSpec& spec);

/// Adds the pattern objects to a built bus (all inactive) and returns them by pattern index.
std::vector<kb::Handle<kb::GameObject>> addLiveryObjects(kb::Runtime& rt, kb::GameObject& bus, const BusSpec& spec,
                                                         const std::vector<PatternItem>& patterns);

}  // namespace content
