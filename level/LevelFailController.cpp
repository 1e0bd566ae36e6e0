/*
 * Looks up the scene's gameplay controller at start and reports a failure to it when a collider
 * tagged Player enters; other colliders are ignored.
 */
#include "level/LevelFailController.h"

#include "level/GameplayController.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider.h"

namespace kerbside {

void LevelFailController::onStart() { gc = GameplayController::inScene(runtime()); }

void LevelFailController::onTriggerEnter(kb::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    if (auto* controller = gc.get()) controller->LevelFailedBecause("The road is closed");
}

}  // namespace kerbside
