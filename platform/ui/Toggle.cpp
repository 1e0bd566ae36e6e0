/*
 * Stores a toggle's on/off state and shows its check graphic to match before listeners hear of the
 * change.
 */
#include "platform/ui/Widgets.h"

namespace kb {

void Toggle::setIsOn(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    syncGraphic();
    if (notify) onValueChanged.invoke(isOn_);
}

void Toggle::syncGraphic() {
    if (Graphic* check = graphic.get()) check->setEnabled(isOn_);
}

}  // namespace kb
