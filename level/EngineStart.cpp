/*
 * Flips the button's face, its label and the driving controls between a stopped and a running
 * look, and a lamp between two colours. No separate flag is kept: the colour on show is the state,
 * so recolouring the face or the lamp elsewhere changes what the next press does.
 */
#include "level/EngineStart.h"

#include "platform/animation/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace kerbside {

const kb::OperationTable& EngineStart::operations() const {
    static const auto table = kb::OperationTable::of<EngineStart>({
        {"ButtonClick", &EngineStart::ButtonClick},
        {"IndicatorClick", &EngineStart::IndicatorClick},
    });
    return table;
}

void EngineStart::onStart() {
    if (auto* lamp = indicator.get()) lamp->color = kLampOff;
    if (auto* controls = CarControls.get()) controls->setActive(false);
}

void EngineStart::ButtonClick() {
    // The stations switch the button's attention wiggle on; a press ends it.
    if (auto* attention = gameObject().getComponent<kb::Animator>(); attention && attention->isActiveAndEnabled())
        attention->setEnabled(false);
    auto* face = img.get();
    // Without a face image this is false on every press, so the label becomes "STOP" and the
    // controls are shown.
    const bool running = face && kb::approximately(face->color, kRunning);
    if (face) face->color = running ? kStopped : kRunning;
    if (auto* label = text.get()) label->text = running ? "START" : "STOP";
    if (auto* controls = CarControls.get()) controls->setActive(!running);
}

void EngineStart::IndicatorClick() {
    auto* lamp = indicator.get();
    if (!lamp) return;
    lamp->color = kb::approximately(lamp->color, kLampOff) ? indicatorPressedColor : kLampOff;
}

}  // namespace kerbside
