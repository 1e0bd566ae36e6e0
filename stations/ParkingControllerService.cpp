/*
 * Ends a service stop by starting the worker's walk and switching controls, view and lever, then
 * resets the worker and re-arms the bay shortly after.
 */
#include "stations/ParkingControllerService.h"

#include "level/GameplayController.h"
#include "stations/agentMove.h"

namespace kerbside {

const kb::OperationTable& ParkingControllerService::operations() const {
    static const kb::OperationTable table = [] {
        kb::OperationTable t = kb::OperationTable::of<ParkingControllerService>({
            {"EnableTriggers", &ParkingControllerService::EnableTriggers},
        });
        t.inherit(sharedOperations());
        return t;
    }();
    return table;
}

// Null when no worker is set, and both callers then skip the walk.
agentMove* ParkingControllerService::workerWalk() const {
    return worker ? worker->getComponent<agentMove>() : nullptr;
}

void ParkingControllerService::completionTail() {
    if (agentMove* walk = workerWalk()) walk->setEnabled(true);
    if (gpController) gpController->EnableOrDisablePetrolControls(false);
    if (ParkingCamera) ParkingCamera->setActive(true);
    if (sBar) sBar->setValue(0.f);
    EnableTriggers();
}

void ParkingControllerService::EnableTriggers() { startSequence("EnableTriggers", resetWorkerThenRearm()); }

kb::Sequence ParkingControllerService::resetWorkerThenRearm() {
    co_await kb::waitSeconds(0.3);
    // Looked up again after the wait, since the worker may have gone meanwhile; the markers are
    // re-armed either way.
    if (agentMove* walk = workerWalk()) walk->Reset();
    enableMarkerTriggers();
}

}  // namespace kerbside
