/*
 * Hands a completed stop over to its camera, then turns the bay's own object off.
 */
#include "stations/ParkingController.h"

#include "level/GameplayController.h"

namespace kerbside {

void ParkingController::completionTail() {
    if (ParkingCamera) ParkingCamera->setActive(true);
    if (gpController) gpController->EnableOrDisableControls(false);
    gameObject().setActive(false);
}

}  // namespace kerbside
