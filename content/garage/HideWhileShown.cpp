/*
 * Switches a list of objects off when enabled, and on again when disabled if the owner object is
 * still active.
 */
#include "content/garage/HideWhileShown.h"

namespace content {

void HideWhileShown::onEnable() {
    for (auto& t : targets)
        if (auto* go = t.get()) go->setActive(false);
}

void HideWhileShown::onDisable() {
    // With the owner gone or hidden, the targets stay off.
    const kb::GameObject* owner = onlyBackWhile.get();
    if (!owner || !owner->activeInHierarchy()) return;
    for (auto& t : targets)
        if (auto* go = t.get()) go->setActive(true);
}

}  // namespace content
