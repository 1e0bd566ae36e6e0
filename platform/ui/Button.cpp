/*
 * Passes a press on to onClick only while the button is active, enabled and interactable.
 */
#include "platform/core/GameObject.h"
#include "platform/ui/Widgets.h"

namespace kb {

void Button::press() {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    onClick.invoke();
}

}  // namespace kb
