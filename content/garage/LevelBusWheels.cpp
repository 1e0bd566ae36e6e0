#include "content/garage/LevelBusWheels.h"

#include "content/buses/BusWheels.h"
#include "garage/PlayerVehicleWheels.h"

namespace content {

void addLevelBusWheels(kb::GameObject& bus, const BusSpec& spec) {
    const BusWheelObjects w = busWheelObjects(bus, spec);
    auto& wheels = bus.addComponent<kerbside::PlayerVehicleWheels>();
    wheels.Wheel_FL = w.frontLeft;
    wheels.Wheel_FR = w.frontRight;
    wheels.Wheel_RL = w.rearLeft;
    wheels.Wheel_RR = w.rearRight;
    wheels.Extra_WheelRRL = w.extraRearLeft;
    wheels.Extra_WheelRRR = w.extraRearRight;
}

}  // namespace content
