/*
 * Runs the alighting stage as a chain of timed steps that ends with the level completed. onStart
 * caches the gameplay controller and the level's passenger set, DoorOpen schedules PassengersDrop,
 * and that readies the walkers and starts the release sequence. DoorClose counts afresh on each
 * call who is out, and goes on to GameComplete only when nobody is missing. Progress lives in two
 * places: counter says who has been shown, the transform parent says who has left the bus.
 */
#include "passengers/PassengersDropHandler.h"

#include <string>

#include "level/GameplayController.h"
#include "passengers/MoveCharacter.h"
#include "passengers/PassengersSitPositions.h"
#include "passengers/RandomCharactersController.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/navigation/NavAgent.h"

namespace kerbside {

namespace {

constexpr double kFirstReleaseDelay = 1.1;
constexpr double kReleaseInterval = 1.5;
constexpr double kCompleteDelay = 1.0;

// Looked up on each call, so the result belongs to the vehicle that is current at that moment.
// Null without a controller, vehicle or seats component; callers test for it.
PassengersSitPositions* dropBusSeats(const GameplayController* gp) {
    if (!gp || !gp->currentVehicle) return nullptr;
    return gp->currentVehicle->getComponentInChildren<PassengersSitPositions>(true);
}

}  // namespace

const kb::OperationTable& PassengersDropHandler::operations() const {
    static const kb::OperationTable table = kb::OperationTable::of<PassengersDropHandler>({
        {"DoorOpen", &PassengersDropHandler::DoorOpen},
        {"PassengersDrop", &PassengersDropHandler::PassengersDrop},
        {"ActivatePassengers", &PassengersDropHandler::ActivatePassengers},
        {"DoorClose", &PassengersDropHandler::DoorClose},
        {"GameComplete", &PassengersDropHandler::GameComplete},
    });
    return table;
}

void PassengersDropHandler::onStart() {
    gpController = GameplayController::inScene(runtime());
    if (!gpController) return;
    if (LevelInfo* level = gpController->selectedLevelInfo(); level && level->Characters)
        passengers = level->Characters->getComponent<RandomCharactersController>();
}

void PassengersDropHandler::DoorOpen() {
    if (auto* seats = dropBusSeats(gpController.get())) seats->DoorOpen();
    invoke("PassengersDrop", kFirstReleaseDelay);
}

void PassengersDropHandler::PassengersDrop() {
    ActivatePassengers();  // shows slot 0 at once
    if (!passengers) return;
    PassengersSitPositions* seats = dropBusSeats(gpController.get());
    const auto& slots = passengers->Passengers;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i]) continue;
        auto* walker = slots[i]->getComponent<MoveCharacter>();
        if (!walker) continue;
        // A slot without a drop point is logged but still released, with the DestinationPosition
        // it had before.
        if (i < DropPositions.size() && DropPositions[i]) walker->DestinationPosition = DropPositions[i];
        else kb::logError("drop handler '" + gameObject().name() + "' has no drop point for slot " + std::to_string(i));
        if (walker->Controller) walker->Controller->setBool("Sit", false);
        walker->AgentSpeed = walker->speed;
        // The seated figures stood in for the hidden passengers, so they go when the real ones are
        // released. Repeating this for each walker changes nothing.
        if (seats && seats->SitCharacter) seats->SitCharacter->setActive(false);
        if (walker->Agent) walker->Agent->setEnabled(true);
        if (walker->Controller) walker->Controller->setEnabled(true);
    }
}

void PassengersDropHandler::ActivatePassengers() { startSequence("ActivatePassengers", releaseOneByOne()); }

// A second door press starts a second release that shares counter, so the
// rest come out twice as fast; each pass re-checks counter before using it.
kb::Sequence PassengersDropHandler::releaseOneByOne() {
    // With three passengers, slots 0, 1 and 2 appear at 0, 1.5 and 3 s, and the sequence ends at
    // 4.5 s with counter at 3. An empty slot still takes its 1.5 s.
    while (passengers && counter <= static_cast<int>(passengers->Passengers.size()) - 1) {
        kb::logInfo(std::to_string(counter));
        if (kb::GameObject* p = passengers->Passengers[counter].get()) p->setActive(true);
        co_await kb::waitSeconds(kReleaseInterval);
        ++counter;
    }
}

void PassengersDropHandler::DoorClose() {
    if (!passengers) return;
    const kb::Transform& group = passengers->transform();
    size_t out = 0, filled = 0;
    for (const auto& slot : passengers->Passengers) {
        if (!slot) continue;  // a slot the pool could not fill (logged when drawn)
        ++filled;
        // Being parented directly to the characters group is what marks a passenger as out.
        if (slot->transform().parent() != &group) continue;
        if (auto* walker = slot->getComponent<MoveCharacter>()) {
            if (walker->Controller) walker->Controller->setEnabled(false);
            if (walker->Agent) walker->Agent->setEnabled(false);
        }
        ++out;
    }
    // Four slots with one empty need three passengers out. Without the zero test, a set with no
    // passengers at all would complete the level.
    if (filled == 0 || out != filled) return;
    if (auto* seats = dropBusSeats(gpController.get())) seats->DoorClose();
    invoke("GameComplete", kCompleteDelay);
}

void PassengersDropHandler::GameComplete() {
    if (gpController) gpController->LevelComplete();
}

}  // namespace kerbside
