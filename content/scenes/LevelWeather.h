#pragma once
// The sky and weather of the gameplay scene: the time-of-day sky set to the
// played level's look, the slowly turning sky box, the rain that follows the
// camera (with lightning and wet roads) and the weather timeline that switches
// it on game time over the roads' drawn surface.

#include "content/levels/LevelLook.h"
#include "platform/core/GameObject.h"

namespace kb {
class Light;
class Runtime;
}  // namespace kb

namespace content {

/// Builds "Weather" into the open scene. roads: the parent of the road
/// renderers (none: no surface draw and no wet look).
kb::GameObject& buildLevelWeather(kb::Runtime& rt, const LevelLook& look, kb::GameObject& cameraRig, kb::Light& sun,
                                  kb::GameObject* roads);

/// The rain that falls around a viewer: streaks from a box above its parent (inactive).
kb::GameObject& buildRain(kb::Runtime& rt, kb::Transform& parent);

}  // namespace content
