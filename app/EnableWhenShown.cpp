/*
 * Walks ToEnable on every enable, skipping handles whose object is gone.
 */
#include "app/EnableWhenShown.h"

namespace kerbside {

void EnableWhenShown::onEnable() {
    for (const auto& target : ToEnable)
        if (auto* go = target.get()) go->setActive(true);
}

}  // namespace kerbside
