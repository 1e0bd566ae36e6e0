/*
 * Adds the wheel settings component to a bus and assigns it the wheel objects found for its spec.
 */
#include "content/garage/LevelBusWheels.h"

#include "content/buses/BusWheels.h"
#include "garage/PlayerVehicleWheels.h"

namespace content {

void addLevelBusWheels(kb::GameObject& bus, const BusSpec& spec) {
    assignWheelObjects(bus.addComponent<kerbside::PlayerVehicleWheels>(), busWheelObjects(bus, spec));
}

}  // namespace content
