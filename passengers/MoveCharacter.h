#pragma once
// A character of a level's pool: walks on its navigation agent to a
// destination (its seat while boarding, its drop point while alighting) and,
// a frame after it arrives, sits down or stands, and changes parent: into the
// bus when boarding, back to the characters group when alighting.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kb {
class Animator;
class NavAgent;
}  // namespace kb

namespace kerbside {

class GameplayController;
class PassengersPickHandler;

class MoveCharacter : public kb::Component {
    KB_COMPONENT(MoveCharacter)
public:
    /// Target of the walk (its transform): the seat, then the drop point.
    kb::Handle<kb::GameObject> DestinationPosition;
    kb::Handle<kb::NavAgent> Agent;     ///< the character's own agent
    kb::Handle<kb::Animator> Controller;  ///< the character's own animator
    float AgentSpeed = 0.f;             ///< written to the animator's "Speed" each frame
    bool reachedAtDestination = false;
    kb::Handle<kb::GameObject> ParentVehicle;    ///< the player's bus
    kb::Handle<kb::GameObject> ParentCharacter;  ///< the characters group (scene setting)
    float speed = 1.f;                           ///< walking value for "Speed" (scene setting)
    kb::Handle<GameplayController> gpController;
    int LevelNo = 0;                             ///< scene setting; unused
    bool isPassengerPick = false;                ///< still has to board
    bool isPassengerDrop = false;                ///< aboard, still has to alight
    kb::Handle<PassengersPickHandler> pickController;  ///< unused
    bool updateRotation = false;                       ///< unused

    /// Handles an arrival (the frame after the agent reached its goal).
    void PassengerHandler();

    const kb::OperationTable& operations() const override;

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
};

}  // namespace kerbside
