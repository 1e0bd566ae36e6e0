/*
 * Clears the kinematic flag of each listed rock when a collider tagged Player enters, skipping
 * handles without a rock.
 */
#include "level/LandSlidingTrigger.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace kerbside {

void LandSlidingTrigger::onTriggerEnter(kb::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    for (auto& stone : Stone)
        if (auto* rock = stone.get()) rock->setKinematic(false);
}

}  // namespace kerbside
