/*
 * Trigger and collision contacts each have their own armed flag, callback list and destroy option.
 * Both flags start false, so contacts are ignored until content or a reset operation arms them. A
 * matching contact disarms its flag, runs the callbacks and schedules the reset by operation name.
 */
#include "app/CollisionAndTriggerHandler.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace kerbside {

const kb::OperationTable& CollisionAndTriggerHandler::operations() const {
    static const auto table = kb::OperationTable::of<CollisionAndTriggerHandler>({
        {"resetTriggerBool", &CollisionAndTriggerHandler::resetTriggerBool},
        {"resetColliderBool", &CollisionAndTriggerHandler::resetColliderBool},
    });
    return table;
}

// The flag drops before the callbacks run, so a contact they cause cannot fire again. A contact
// with another tag leaves it armed.
void CollisionAndTriggerHandler::onTriggerEnter(kb::Collider& other) {
    if (!isTriggerToBeCalled || !other.gameObject().compareTag(comparingTag)) return;
    kb::logInfo("Trigger Called");
    isTriggerToBeCalled = false;
    invoke("resetTriggerBool", kRearmSeconds);
    triggerCallBack.invoke();
    if (isDestroyAfterTrigger) runtime().destroy(*this);
}

void CollisionAndTriggerHandler::onCollisionEnter(const kb::Collision& collision) {
    if (!isCollisionToBeCalled || !collision.compareTag(comparingTag)) return;
    kb::logInfo("Collision called");
    isCollisionToBeCalled = false;
    collisionCallBack.invoke();
    invoke("resetColliderBool", kRearmSeconds);
    if (isDestroyAfterCollision) runtime().destroy(*this);
}

}  // namespace kerbside
