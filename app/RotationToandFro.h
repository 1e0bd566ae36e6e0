#pragma once
// Swings its object back and forth for ever between its pose and a target
// local rotation (ease-in-out cubic, ping-pong).

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace kerbside {

class RotationToandFro : public kb::Component {
    KB_COMPONENT(RotationToandFro)
public:
    kb::Vec3 Rotation{0, 0, 0};  ///< target local Euler angles
    float AnimationTime = 1.f;   ///< seconds one way

protected:
    void onStart() override;
};

}  // namespace kerbside
