#pragma once
// A look-at camera that watches the object tagged "Wheel" (the bus's kerb-side
// front wheel): after every frame's updates it turns to the wheel, raised by
// height x ratio, and never moves.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/math/Math.h"

namespace kerbside {

class CamSmoothFollow1 : public kb::Component {
    KB_COMPONENT(CamSmoothFollow1)
public:
    kb::Handle<kb::GameObject> target;  ///< what to look at
    float distance = 10.f;              ///< unused
    float height = 5.f;                 ///< height of the look-at point above the target, before the ratio
    float targetHeightRatio = 0.5f;     ///< fraction of height used
    float heightDamping = 2.f;          ///< unused
    float rotationDamping = 3.f;        ///< unused
    bool followVelocity = true;         ///< unused
    float velocityDamping = 5.f;        ///< unused
    kb::Vec3 lastPos{0, 0, 0};          ///< the target's position of the last frame
    kb::Vec3 currentVelocity{0, 0, 0};  ///< unused
    float wantedRotationAngle = 0.f;    ///< unused
    bool reset = true;                  ///< unused

    /// Ignores go: watches the object tagged "Wheel".
    void SetTarget(kb::GameObject* go);

protected:
    void onStart() override;
    void onLateUpdate() override;
};

}  // namespace kerbside
