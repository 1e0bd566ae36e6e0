/*
 * Sets the opposite animator bools of two bollards when a collider tagged Player enters. A bollard
 * that is unset or has no animator is skipped, and the other still closes.
 */
#include "stations/pollDown.h"

#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"

namespace kerbside {

namespace {
void setBool(const kb::Handle<kb::GameObject>& pole, const char* name, bool value) {
    if (auto* anim = pole ? pole->getComponent<kb::Animator>() : nullptr) anim->setBool(name, value);
}
}  // namespace

void pollDown::onTriggerEnter(kb::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    setBool(pole1, "close", true);
    setBool(pole2, "close", true);
    setBool(pole1, "open", false);
    setBool(pole2, "open", false);
}

}  // namespace kerbside
