/*
 * Runs two timed steps on one animator boolean: the start schedules Perform() after Delay, and
 * Perform() schedules TurnOff() in turn.
 */
#include "app/SetState.h"

#include "platform/animation/Animator.h"

namespace kerbside {

const kb::OperationTable& SetState::operations() const {
    static const auto table = kb::OperationTable::of<SetState>({
        {"Perform", &SetState::Perform},
        {"TurnOff", &SetState::TurnOff},
    });
    return table;
}

void SetState::Perform() {
    if (auto* anim = Anim.get()) anim->setBool(boolStateName, value);
    // A Duration of 0 still schedules TurnOff().
    if (Duration >= 0.f) invoke("TurnOff", Duration);
}

void SetState::TurnOff() {
    // Writes the opposite of value, not whatever the animator held before Perform().
    if (auto* anim = Anim.get()) anim->setBool(boolStateName, !value);
}

}  // namespace kerbside
