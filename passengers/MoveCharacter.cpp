/*
 * Drives one character's walk and what follows its arrival. While the agent is enabled, the update
 * feeds the animator, renews the destination and watches the remaining distance. An arrival zeroes
 * the speed and calls PassengerHandler, which turns the figure, moves it between the group and the
 * bus and tells the level's door controller. The pick and drop flags, together with the current
 * parent, decide which of the two moves applies.
 */
#include "passengers/MoveCharacter.h"

#include "level/GameplayController.h"
#include "passengers/PassengersDropHandler.h"
#include "passengers/PassengersPickHandler.h"
#include "platform/animation/Animator.h"
#include "platform/core/Runtime.h"
#include "platform/navigation/NavAgent.h"

namespace kerbside {

const kb::OperationTable& MoveCharacter::operations() const {
    static const kb::OperationTable table = kb::OperationTable::of<MoveCharacter>({
        {"PassengerHandler", &MoveCharacter::PassengerHandler},
    });
    return table;
}

void MoveCharacter::onCreate() { gpController = GameplayController::inScene(runtime()); }

void MoveCharacter::onStart() {
    // The animator may sit on the figure below the walking object, so its poses
    // never fight the agent for the object's own transform.
    Controller = gameObject().getComponentInChildren<kb::Animator>(true);
    Agent = gameObject().getComponent<kb::NavAgent>();
    // A disabled agent makes the update return early, so the character stands still until the
    // agent is enabled; BoardingCounter also reads an enabled agent as walking.
    if (Agent) Agent->setEnabled(false);
    isPassengerPick = true;
    AgentSpeed = speed;
    if (gpController) ParentVehicle = gpController->currentVehicle;
}

void MoveCharacter::onUpdate() {
    kb::NavAgent* agent = Agent.get();
    if (!agent || !agent->isActiveAndEnabled()) return;
    if (Controller) Controller->setFloat("Speed", AgentSpeed);
    agent->updateRotation = true;
    if (DestinationPosition) agent->setDestination(DestinationPosition->transform().position());
    // A path is required too, so an agent that has no route yet is not taken for one that has
    // arrived.
    if (agent->hasPath() && agent->remainingDistance() <= agent->stoppingDistance) {
        reachedAtDestination = true;
        AgentSpeed = 0.f;
        PassengerHandler();
    }
}

void MoveCharacter::PassengerHandler() {
    // "Speed" still holds the walking value written earlier this frame, so an
    // arrival is handled on the frame after the agent reached its goal.
    if (!reachedAtDestination || !Controller || Controller->getFloat("Speed") > 0.f) return;
    bool boarding = isPassengerPick;
    if (Agent) Agent->updateRotation = false;
    if (DestinationPosition) transform().setRotation(DestinationPosition->transform().rotation());
    // The pick flag is still set on the boarding arrival and cleared further down, so later
    // arrivals do not set "Sit" here.
    if (boarding) Controller->setBool("Sit", true);

    kb::Transform* parent = transform().parent();
    kb::GameObject* bus = ParentVehicle.get();
    kb::GameObject* group = ParentCharacter.get();
    LevelInfo* level = gpController ? gpController->selectedLevelInfo() : nullptr;
    // Parent and flag must both match. After boarding, the pick flag is cleared and the parent is
    // the bus, so a repeated arrival changes nothing until isPassengerDrop is set.
    if (bus && parent == &bus->transform() && isPassengerDrop) {
        if (group) transform().setParent(&group->transform(), true);
        if (level && level->passengersDropController) level->passengersDropController->DoorClose();
        isPassengerDrop = false;
    } else if (group && parent == &group->transform() && isPassengerPick) {
        if (bus) transform().setParent(&bus->transform(), true);
        if (level && level->passengersPickController) level->passengersPickController->DoorClose();
        isPassengerPick = false;
    }
    reachedAtDestination = false;
}

}  // namespace kerbside
