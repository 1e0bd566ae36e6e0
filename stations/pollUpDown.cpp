/*
 * Opens one bollard through its animator when a collider tagged Player enters; an unset pole or a
 * missing animator is skipped.
 */
#include "stations/pollUpDown.h"

#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"

namespace kerbside {

void pollUpDown::onTriggerEnter(kb::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    if (auto* anim = pole ? pole->getComponent<kb::Animator>() : nullptr) {
        anim->setBool("open", true);
        anim->setBool("close", false);
    }
}

}  // namespace kerbside
