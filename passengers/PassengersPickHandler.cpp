/*
 * Runs the boarding stage, from opening the bus doors to handing the controls back for the drive
 * to the drop point. DoorOpen sets the walkers going towards the seats that
 * RandomCharactersController has already stored as their destinations. DoorClose recounts on each
 * call who is parented to the bus, and only a full count switches the level to its drop stage. The
 * passenger set is found through gpController, so onCreate has to find the controller before
 * onStart runs.
 */
#include "passengers/PassengersPickHandler.h"

#include "level/GameplayController.h"
#include "passengers/MoveCharacter.h"
#include "passengers/PassengersSitPositions.h"
#include "passengers/RandomCharactersController.h"
#include "platform/animation/Animator.h"
#include "platform/core/Runtime.h"
#include "platform/minimap/MinimapItem.h"
#include "platform/navigation/NavAgent.h"

namespace kerbside {

namespace {

PassengersSitPositions* busSeats(const GameplayController* gp) {
    if (!gp || !gp->currentVehicle) return nullptr;
    return gp->currentVehicle->getComponentInChildren<PassengersSitPositions>(true);
}

}  // namespace

const kb::OperationTable& PassengersPickHandler::operations() const {
    static const kb::OperationTable table = kb::OperationTable::of<PassengersPickHandler>({
        {"DoorOpen", &PassengersPickHandler::DoorOpen},
        {"DoorClose", &PassengersPickHandler::DoorClose},
    });
    return table;
}

void PassengersPickHandler::onCreate() { gpController = GameplayController::inScene(runtime()); }

void PassengersPickHandler::onStart() {
    if (!gpController) return;
    if (LevelInfo* level = gpController->selectedLevelInfo(); level && level->Characters)
        passengers = level->Characters->getComponent<RandomCharactersController>();
}

void PassengersPickHandler::DoorOpen() {
    if (auto* seats = busSeats(gpController.get())) seats->DoorOpen();
    if (!passengers) return;
    for (const auto& slot : passengers->Passengers) {
        if (!slot) continue;
        auto* walker = slot->getComponent<MoveCharacter>();
        if (!walker) continue;
        // No destination is set here: the walker uses the one it already holds.
        walker->AgentSpeed = walker->speed;
        if (walker->Agent) walker->Agent->setEnabled(true);
        if (walker->Controller) walker->Controller->setEnabled(true);
    }
}

void PassengersPickHandler::DoorClose() {
    if (!passengers || !gpController) return;
    kb::GameObject* bus = gpController->currentVehicle.get();
    size_t aboard = 0, filled = 0;
    for (const auto& slot : passengers->Passengers) {
        if (!slot) continue;  // a slot the pool could not fill (logged when drawn)
        ++filled;
        // Aboard means parented directly to the bus. Without a bus nobody counts, so the stage
        // cannot end.
        if (!bus || slot->transform().parent() != &bus->transform()) continue;
        // Runs again on later calls for those already aboard, with the same result each time.
        slot->setActive(false);
        slot->transform().setLocalEulerAngles({0, 90, 0});
        if (auto* walker = slot->getComponent<MoveCharacter>()) walker->isPassengerDrop = true;
        ++aboard;
    }
    // With three filled slots, the first two boardings stop here and the third goes on. A set with
    // no passengers never ends the stage.
    if (filled == 0 || aboard != filled) return;

    PassengersSitPositions* seats = busSeats(gpController.get());
    if (seats) seats->DoorClose();
    // The walkers were hidden one by one, so the seated figures now show a full bus until
    // PassengersDrop hides them.
    if (seats && seats->SitCharacter) seats->SitCharacter->setActive(true);
    if (LevelInfo* level = gpController->selectedLevelInfo()) {
        level->isPassengerPicked = false;
        level->isPassengerDropped = true;
        if (level->PickLocation_Map) level->PickLocation_Map->destroyItem();
        if (level->DropLocation_Map) level->DropLocation_Map->gameObject().setActive(true);
    }
    if (AnimCamera) AnimCamera->setActive(false);
    gpController->GoBackToOriginalTransform();
    gpController->EnableOrDisableControls(true);
    gpController->EnableOrDisableParkingComponents();
}

}  // namespace kerbside
