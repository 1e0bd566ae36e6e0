/*
 * Ends a pump stop by switching view, controls and lever, then starts the timed offer that re-arms
 * the bay.
 */
#include "stations/ParkingControllerPump.h"

#include "level/GameplayController.h"

namespace kerbside {

const kb::OperationTable& ParkingControllerPump::operations() const {
    static const kb::OperationTable table = [] {
        kb::OperationTable t = kb::OperationTable::of<ParkingControllerPump>({
            {"EnableTriggers", &ParkingControllerPump::EnableTriggers},
        });
        t.inherit(sharedOperations());
        return t;
    }();
    return table;
}

void ParkingControllerPump::completionTail() {
    if (ParkingCamera) ParkingCamera->setActive(true);
    if (gpController) gpController->EnableOrDisablePetrolControls(false);
    if (sBar) sBar->setValue(0.f);
    // The shared completion has just switched the marker triggers off; without this the bay could
    // not count the bus again.
    EnableTriggers();
}

void ParkingControllerPump::EnableTriggers() { startSequence("EnableTriggers", offerFuelThenRearm()); }

// A sequence of this component: never resumed once the component is gone.
kb::Sequence ParkingControllerPump::offerFuelThenRearm() {
    if (fuelFilling) fuelFilling->setActive(true);
    // The offer is already open here; only the re-arming waits.
    co_await kb::waitSeconds(2.0);
    enableMarkerTriggers();
}

}  // namespace kerbside
