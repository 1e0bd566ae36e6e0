#pragma once
// The cockpit's steering wheel: it turns with the steering input at a ratio
// that falls from 32 at standstill to 1 at 45 m/s, plus a small road-feel
// wobble redrawn every 0.2 to 1 s, eased a little each frame.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/math/Math.h"

namespace kb {
class Rigidbody;
}

namespace kerbside {

class SteeringWheelRotation : public kb::Component {
    KB_COMPONENT(SteeringWheelRotation)
public:
    float angleChangeTimer = 0.f;       ///< seconds until the wobble is drawn again
    float steerwheelOffset = 0.f;       ///< current wobble, degrees
    float lowestSpeedAtSteer = 45.f;    ///< m/s at which the ratio reaches its high-speed value
    float currentSteerAngle = 0.f;      ///< ratio times steering input
    float steerWheelRotateFactor = 1.f; ///< smoothing rate per second
    float lowSpeedSteerAngle = 32.f;    ///< ratio at standstill
    float highSpeedSteerAngle = 1.f;    ///< ratio at and above lowestSpeedAtSteer
    float speed = 0.f;                  ///< bus speed this frame, km/h
    float timer = 0.f;                  ///< smoothing parameter of this frame
    float oldAngle = 0.f;               ///< wheel angle of the previous frame, degrees
    float newAngle = 0.f;
    float steerWheelAngle = 0.f;        ///< wheel angle applied this frame
    kb::Handle<kb::GameObject> steerWheel;  ///< the wheel model
    kb::Quat rot{1, 0, 0, 0};           ///< the wheel's local rotation at rest (taken at start)
    bool controlled = true;             ///< the wheel turns only while true
    kb::Handle<kb::Rigidbody> RB;       ///< the bus's body; its vehicle controller sits beside it

protected:
    void onStart() override;
    void onUpdate() override;
};

}  // namespace kerbside
