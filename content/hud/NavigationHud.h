#pragma once
// The route read-outs of the driving screen (clock, arrival, distance to the
// drop-off, speed) and the pickup pointer in front of the camera.

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kb {
class Runtime;
class Transform;
}  // namespace kb

namespace kerbside {
class GameplayController;
}

namespace content {

/// Builds the read-out panel under the driving controls and binds a
/// NavigationController to it and to the level's controller.
void buildNavigationHud(kb::Runtime& rt, kb::Transform& drivingControls, kerbside::GameplayController& controller);

/// Builds the pickup pointer (an arrow turned by Tester) under the camera rig.
kb::GameObject& buildPickupPointer(kb::Runtime& rt, kb::Transform& cameraRig);

}  // namespace content
