#pragma once
// The wheel objects of one garage bus, in the wheel panel's order of fitting.
// A bus has six wheel positions when Extra_WheelRRL is set, otherwise four.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kerbside {

class VehicleWheelsController : public kb::Component {
    KB_COMPONENT(VehicleWheelsController)
public:
    kb::Handle<kb::GameObject> Wheel_FL;
    kb::Handle<kb::GameObject> Wheel_FR;
    kb::Handle<kb::GameObject> Wheel_RL;
    kb::Handle<kb::GameObject> Wheel_RR;
    kb::Handle<kb::GameObject> Extra_WheelRRL;  ///< may be empty (a four-wheel bus)
    kb::Handle<kb::GameObject> Extra_WheelRRR;
};

}  // namespace kerbside
