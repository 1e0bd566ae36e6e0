#pragma once
// The garage's orbit camera: a drag that starts on its touch area spins it
// round the target with momentum that decays; the scroll wheel zooms; when
// something in Layermask blocks the view the camera creeps in.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/physics/RaycastHit.h"

namespace kerbside {

class DragMouseOrbit : public kb::Component {
    KB_COMPONENT(DragMouseOrbit)
public:
    kb::Handle<kb::GameObject> target;
    float distance = 5.f;
    float xSpeed = 40.f;
    float ySpeed = 40.f;
    float yMinLimit = -20.f;
    float yMaxLimit = 80.f;
    float distanceMin = 0.5f;
    float distanceMax = 15.f;
    float smoothTime = 2.f;
    int Layermask = kb::kAllLayers;  ///< what blocks the view
    float rotationYAxis = 0.f;
    float rotationXAxis = 0.f;
    float velocityX = 0.f;
    float velocityY = 0.f;
    bool drag = false;  ///< a drag on the touch area is in progress

    /// The touch area's pointer-down and pointer-up events.
    void OnPointerDown();
    void OnPointerUp();

    const kb::OperationTable& operations() const override;

protected:
    void onStart() override;
    void onLateUpdate() override;
};

}  // namespace kerbside
