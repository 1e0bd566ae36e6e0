#pragma once
// The garage's tyres on a level's bus template: PlayerVehicleWheels with the
// bus's wheel objects (the ones its vehicle controller turns and steers).

#include "content/buses/BusCatalogue.h"

namespace kb {
class GameObject;
}

namespace content {

void addLevelBusWheels(kb::GameObject& bus, const BusSpec& spec);

}  // namespace content
