#pragma once
// A free-look camera that circles its target: drags with the primary button
// turn it (drags over the interface are ignored), the scroll wheel zooms, and
// while the bus is driven it swings back behind it.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kerbside {

class CameraOrbit : public kb::Component {
    KB_COMPONENT(CameraOrbit)
public:
    kb::Handle<kb::GameObject> target;
    float targetHeight = 1.7f;
    float distance = 10.f;
    float maxDistance = 20.f;
    float minDistance = 0.6f;
    float xSpeed = 200.f;
    float ySpeed = 200.f;
    int yMinLimit = -80;
    int yMaxLimit = 80;
    int zoomRate = 40;
    float rotationDampening = 3.f;
    float zoomDampening = 5.f;
    float xDeg = 0.f;  ///< yaw, degrees
    float yDeg = 0.f;  ///< pitch, degrees
    float currentDistance = 0.f;
    float desiredDistance = 0.f;
    float correctedDistance = 0.f;

    /// Wraps a value below -360 or above 360 by one turn, then clamps it.
    static float ClampAngle(float angle, float min, float max);

protected:
    void onStart() override;
    void onLateUpdate() override;
};

}  // namespace kerbside
