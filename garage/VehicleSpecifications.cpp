/*
 * Turns the bus's interior camera off when the bus starts.
 */
#include "garage/VehicleSpecifications.h"

namespace kerbside {

void VehicleSpecifications::onStart() {
    if (auto* camera = InnerCamera.get()) camera->setActive(false);
}

}  // namespace kerbside
