#pragma once
// Alighting at a level's destination: the door button opens the doors; 1.1 s
// later the passengers are sent to their drop points and reappear at their
// seats one every 1.5 s; when all have alighted the doors close and the level
// completes one second later.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kerbside {

class GameplayController;
class RandomCharactersController;

class PassengersDropHandler : public kb::Component {
    KB_COMPONENT(PassengersDropHandler)
public:
    std::vector<kb::Handle<kb::GameObject>> DropPositions;  ///< drop point of slot i at entry i
    kb::Handle<GameplayController> gpController;
    kb::Handle<RandomCharactersController> passengers;  ///< the selected level's passenger set
    kb::Handle<kb::GameObject> AnimCamera;              ///< scene setting; not switched here
    kb::Handle<kb::GameObject> ParkingController_Drop;  ///< the drop bay
    int counter = 0;  ///< slot of the next passenger to show; never reset

    /// Opens the doors and schedules PassengersDrop 1.1 s later.
    void DoorOpen();
    /// Sends every passenger to its drop point and starts the release.
    void PassengersDrop();
    /// Shows the passengers one every 1.5 s (a timed sequence).
    void ActivatePassengers();
    /// After each alighting: stands those who are out; after the last, closes up.
    void DoorClose();
    /// Completes the level.
    void GameComplete();

    const kb::OperationTable& operations() const override;

protected:
    void onStart() override;

private:
    kb::Sequence releaseOneByOne();
};

}  // namespace kerbside
