#pragma once
// A look-at camera: after every frame's updates it turns to keep its target
// (the bus's centre of mass, raised a little) in the middle of the view. It
// never moves. The gameplay controller aims the driving rig with it for the
// first second of a level.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/math/Math.h"

namespace kerbside {

class CamSmoothFollow : public kb::Component {
    KB_COMPONENT(CamSmoothFollow)
public:
    kb::Handle<kb::GameObject> target;  ///< what to look at
    float distance = 10.f;              ///< unused
    float height = 5.f;                 ///< height of the look-at point above the target, before the ratio
    float targetHeightRatio = 0.5f;     ///< fraction of height used
    float heightDamping = 2.f;          ///< unused
    float rotationDamping = 3.f;        ///< unused
    bool followVelocity = true;         ///< unused
    float velocityDamping = 5.f;        ///< unused
    kb::Vec3 lastPos{0, 0, 0};          ///< unused
    kb::Vec3 currentVelocity{0, 0, 0};  ///< unused
    float wantedRotationAngle = 0.f;    ///< unused
    bool reset = true;                  ///< unused

    /// Looks at go from now on.
    void SetTarget(kb::GameObject& go) { target = &go; }

    /// The world point the camera turns to for the current target.
    kb::Vec3 lookPoint() const;

protected:
    void onLateUpdate() override;
};

}  // namespace kerbside
