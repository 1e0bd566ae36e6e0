#pragma once
// Boarding at a level's pickup stop: the door button opens the bus doors and
// sends every passenger to its seat; after the last one is aboard the level
// moves to its drop stage, the bus returns to where the player stopped it and
// driving resumes with the drop bay armed.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kerbside {

class GameplayController;
class RandomCharactersController;

class PassengersPickHandler : public kb::Component {
    KB_COMPONENT(PassengersPickHandler)
public:
    kb::Handle<GameplayController> gpController;
    kb::Handle<RandomCharactersController> passengers;  ///< the selected level's passenger set
    kb::Handle<kb::GameObject> AnimCamera;              ///< switched off when boarding ends
    kb::Handle<kb::GameObject> ParkingController_Pick;  ///< the pickup bay

    /// Opens the doors and starts every passenger walking.
    void DoorOpen();
    /// After each boarding: hides who is aboard; after the last, ends the stage.
    void DoorClose();

    const kb::OperationTable& operations() const override;

protected:
    void onCreate() override;
    void onStart() override;
};

}  // namespace kerbside
