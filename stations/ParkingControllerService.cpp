#include "stations/ParkingControllerService.h"

#include "level/GameplayController.h"

namespace kerbside {

namespace {
// The worker's walk component, found by its class name so the bay works with
// any worker that carries one (and with none at all).
constexpr std::string_view kWorkerWalk = "agentMove";
}  // namespace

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

kb::Component* ParkingControllerService::workerWalk() const {
    if (!worker) return nullptr;
    for (const auto& c : worker->components())
        if (c->typeName() == kWorkerWalk) return c.get();
    return nullptr;
}

void ParkingControllerService::completionTail() {
    if (kb::Component* walk = workerWalk()) walk->setEnabled(true);
    if (gpController) gpController->EnableOrDisablePetrolControls(false);
    if (ParkingCamera) ParkingCamera->setActive(true);
    if (sBar) sBar->setValue(0.f);
    EnableTriggers();
}

void ParkingControllerService::EnableTriggers() { startSequence("EnableTriggers", resetWorkerThenRearm()); }

kb::Sequence ParkingControllerService::resetWorkerThenRearm() {
    co_await kb::waitSeconds(0.3);
    if (kb::Component* walk = workerWalk()) walk->call("Reset");
    enableMarkerTriggers();
}

}  // namespace kerbside
