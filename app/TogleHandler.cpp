/*
 * Looks the toggle up once at start, then copies its state to whichever markers are set on every
 * frame.
 */
#include "app/TogleHandler.h"

#include "platform/ui/Widgets.h"

namespace kerbside {

void TogleHandler::onStart() { Tog = gameObject().getComponent<kb::Toggle>(); }

void TogleHandler::onUpdate() {
    auto* toggle = Tog.get();
    if (!toggle) return;
    if (auto* on = OnOn.get()) on->setActive(toggle->isOn());
    if (auto* off = OnOff.get()) off->setActive(!toggle->isOn());
}

}  // namespace kerbside
