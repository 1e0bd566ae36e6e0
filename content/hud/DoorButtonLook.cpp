/*
 * Keeps the button's face and caption in step with one pressed flag: the Pressed operation sets
 * it, and enabling the button clears it again.
 */
#include "content/hud/DoorButtonLook.h"

namespace content {

const kb::OperationTable& DoorButtonLook::operations() const {
    static const kb::OperationTable table = kb::OperationTable::of<DoorButtonLook>({
        {"Pressed", &DoorButtonLook::Pressed},
    });
    return table;
}

void DoorButtonLook::Pressed() { show(true); }

void DoorButtonLook::onEnable() { show(false); }

void DoorButtonLook::show(bool pressed) {
    pressed_ = pressed;
    if (Face) Face->color = pressed ? PressedColor : ReadyColor;
    if (Caption) Caption->text = pressed ? PressedText : ReadyText;
}

}  // namespace content
