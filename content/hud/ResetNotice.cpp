/*
 * Tells the player whether a press of the reset button worked. Pressed compares the vehicle's
 * reset count with the one it saw last, so it has to run after the reset itself, then starts a
 * timer that onUpdate counts up to fade the flash and hide the panel.
 */
#include "content/hud/ResetNotice.h"

#include <algorithm>

#include "level/GameplayController.h"
#include "platform/core/Runtime.h"
#include "platform/vehicle/VehicleController.h"

namespace content {

const kb::OperationTable& ResetNotice::operations() const {
    static const kb::OperationTable table = kb::OperationTable::of<ResetNotice>({
        {"Pressed", &ResetNotice::Pressed},
    });
    return table;
}

// Null when the controller, its bus or the bus's vehicle component is absent; Pressed then shows
// nothing.
kb::VehicleController* ResetNotice::vehicle() const {
    kerbside::GameplayController* gc = Controller.get();
    kb::GameObject* bus = gc ? gc->currentVehicle.get() : nullptr;
    return bus ? bus->getComponent<kb::VehicleController>() : nullptr;
}

void ResetNotice::Pressed() {
    kb::VehicleController* v = vehicle();
    if (!v) return;
    // If the last count seen was 2, a count of 3 means lifted and a count still at 2 means
    // refused.
    const bool lifted = v->resetCount() != seenResets_;
    seenResets_ = v->resetCount();
    if (auto* label = Label.get()) label->text = lifted ? LiftedText : TooFastText;
    if (auto* panel = Panel.get()) panel->setActive(true);
    // Starting again from zero gives a second press its full showing time.
    shownFor_ = 0;
    if (auto* flash = Flash.get(); flash && lifted) {
        flash->color.a = 0.7f;
        flash->gameObject().setActive(true);
    }
}

std::string ResetNotice::shownText() const {
    const kb::GameObject* panel = Panel.get();
    const kb::Text* label = Label.get();
    return panel && label && panel->activeInHierarchy() ? label->text : std::string();
}

void ResetNotice::onUpdate() {
    if (shownFor_ < 0) return;
    shownFor_ += runtime().time().unscaledDeltaTime();
    if (auto* flash = Flash.get(); flash && flash->gameObject().activeSelf()) {
        // At 0.225 of 0.45 seconds half is left, so alpha is 0.35. FlashSeconds must not exceed
        // ShowSeconds, as the fade stops when the notice ends.
        const float left = 1.f - static_cast<float>(shownFor_) / FlashSeconds;
        flash->color.a = 0.7f * std::max(left, 0.f);
        if (left <= 0) flash->gameObject().setActive(false);
    }
    if (shownFor_ >= ShowSeconds) {
        if (auto* panel = Panel.get()) panel->setActive(false);
        shownFor_ = -1;
    }
}

}  // namespace content
