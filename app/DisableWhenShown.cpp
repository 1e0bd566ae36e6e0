/*
 * Walks ToDisable on every enable, skipping handles whose object is gone.
 */
#include "app/DisableWhenShown.h"

namespace kerbside {

void DisableWhenShown::onEnable() {
    for (const auto& target : ToDisable)
        if (auto* go = target.get()) go->setActive(false);
}

}  // namespace kerbside
