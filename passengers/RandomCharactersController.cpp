/*
 * Picks the characters that travel in a level and pairs each one with a seat marker of the current
 * vehicle. onStart draws first and assigns second, because the destinations are written to the
 * drawn characters. A slot index means the same passenger and seat throughout, so an empty slot
 * leaves its seat free and the others do not move up.
 */
#include "passengers/RandomCharactersController.h"

#include <string>

#include "level/GameplayController.h"
#include "passengers/MoveCharacter.h"
#include "passengers/PassengersSitPositions.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace kerbside {

const kb::OperationTable& RandomCharactersController::operations() const {
    static const kb::OperationTable table = kb::OperationTable::of<RandomCharactersController>({
        {"choosePassengers", &RandomCharactersController::choosePassengers},
        {"AssignPassengersDestination", &RandomCharactersController::AssignPassengersDestination},
    });
    return table;
}

void RandomCharactersController::onCreate() { gpCpntroller = GameplayController::inScene(runtime()); }

void RandomCharactersController::onStart() {
    choosePassengers();
    AssignPassengersDestination();
}

int RandomCharactersController::GetUniqueRandom(bool reloadEmptyList) {
    if (list.empty()) {
        if (!reloadEmptyList) return -1;
        // With twelve slots, the first ten draws differ; the eleventh refills the list, so from
        // there a character can come up again.
        list.assign(array.begin(), array.end());
    }
    // The index must stay below list.size(), so this relies on range leaving out its upper bound.
    int idx = runtime().random().range(0, static_cast<int>(list.size()));
    int drawn = list[idx];
    list.erase(list.begin() + idx);
    return drawn;
}

void RandomCharactersController::choosePassengers() {
    for (size_t i = 0; i < Passengers.size(); ++i) {
        int drawn = GetUniqueRandom(true);
        if (drawn < 0 || drawn >= static_cast<int>(Characters.size())) {
            kb::logError("characters group '" + gameObject().name() + "' has no character " +
                         std::to_string(drawn) + " for passenger slot " + std::to_string(i));
            // An index beyond the pool empties the slot, and later loops skip it. With six
            // characters, a draw of 7 ends here.
            Passengers[i].reset();
            continue;
        }
        Passengers[i] = Characters[drawn];
    }
}

void RandomCharactersController::AssignPassengersDestination() {
    PassengersSitPositions* seats = nullptr;
    // The vehicle must be set by now; without it every filled slot logs an error and keeps its old
    // destination.
    if (gpCpntroller && gpCpntroller->currentVehicle)
        seats = gpCpntroller->currentVehicle->getComponentInChildren<PassengersSitPositions>(true);
    for (size_t i = 0; i < Passengers.size(); ++i) {
        kb::GameObject* passenger = Passengers[i].get();
        if (!passenger) continue;
        passenger->setActive(true);
        if (!seats || i >= seats->Positions.size() || !seats->Positions[i]) {
            kb::logError("the bus has no seat for passenger slot " + std::to_string(i));
            continue;
        }
        if (auto* walker = passenger->getComponent<MoveCharacter>())
            walker->DestinationPosition = seats->Positions[i];
    }
}

}  // namespace kerbside
