/*
 * Turns collisions of the bus into lost points and a failed level. The collided flag means armed:
 * a charged knock clears it, and SetCollider sets it again after a contact has ended.
 */
#include "level/VehicleCollisionDetection.h"

#include "level/GameplayController.h"
#include "level/InfoDisplay.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collision.h"

namespace kerbside {

const kb::OperationTable& VehicleCollisionDetection::operations() const {
    static const auto table = kb::OperationTable::of<VehicleCollisionDetection>({
        {"GameOver", &VehicleCollisionDetection::GameOver},
        {"SetCollider", &VehicleCollisionDetection::SetCollider},
    });
    return table;
}

void VehicleCollisionDetection::onCreate() { gpController = GameplayController::inScene(runtime()); }

void VehicleCollisionDetection::onStart() { info = runtime().findObjectOfType<InfoDisplay>(); }

void VehicleCollisionDetection::onCollisionEnter(const kb::Collision& collision) {
    // Further hits are free until the re-arm: a contact ending at 0.2 s makes knocks count again
    // from 1.7 s.
    if (collided) {
        if (auto* display = info.get()) display->Minus_Xp(kKnockCost);
        collided = false;
    }
    // Tested apart from the flag, so touching the ground fails the level even while the knock
    // penalty is disarmed.
    if (collision.compareTag("GroundCollider")) {
        kb::logInfo("VehicleCollisionDetection: the bus touched the ground beside the road");
        if (auto* display = info.get()) display->GameOverInfoDisplay();
        invoke("GameOver", kGameOverDelay);
    }
}

void VehicleCollisionDetection::onCollisionExit(const kb::Collision& /*collision*/) {
    invoke("SetCollider", kRearmDelay);  // each ended contact re-arms on its own
}

void VehicleCollisionDetection::GameOver() {
    if (auto* controller = gpController.get()) controller->LevelFailedBecause("You left the road");
}

void VehicleCollisionDetection::SetCollider() { collided = true; }

}  // namespace kerbside
