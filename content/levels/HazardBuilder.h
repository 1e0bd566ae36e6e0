#pragma once
// Builds a level's hazard zones: mood reward and penalty zones painted on the
// road, closed-road fail zones and landslides (a rock bank beside the road
// with rocks that fall when the bus drives past). Punctures, booms and
// bollards are road furniture, built by StationBuilder.

#include "content/levels/LevelData.h"

namespace kb {
class Runtime;
class Transform;
}  // namespace kb

namespace content {

/// Builds the level's mood, fail and landslide zones under parent. The mood
/// zones' meter is set by the gameplay scene once its interface exists.
void buildHazards(kb::Runtime& rt, const LevelData& level, kb::Transform& parent);

}  // namespace content
