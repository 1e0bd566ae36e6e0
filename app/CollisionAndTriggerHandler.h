#pragma once
// Fires a list of callbacks when an object with the chosen tag touches this
// one (trigger or collision), at most once per 3 seconds each. The default tag
// is "PlayerCar"; the player's bus is tagged "Player", so content sets the tag
// it means.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace kerbside {

class CollisionAndTriggerHandler : public kb::Component {
    KB_COMPONENT(CollisionAndTriggerHandler)
public:
    /// Seconds (game time) before a fired contact can fire again.
    static constexpr double kRearmSeconds = 3.0;

    std::string comparingTag = "PlayerCar";
    bool isCollisionToBeCalled = false;
    bool isDestroyAfterCollision = false;
    kb::Event<> collisionCallBack;
    bool isTriggerToBeCalled = false;
    bool isDestroyAfterTrigger = false;
    kb::Event<> triggerCallBack;

    void resetTriggerBool() { isTriggerToBeCalled = true; }
    void resetColliderBool() { isCollisionToBeCalled = true; }

    const kb::OperationTable& operations() const override;

protected:
    void onTriggerEnter(kb::Collider& other) override;
    void onCollisionEnter(const kb::Collision& collision) override;
};

}  // namespace kerbside
