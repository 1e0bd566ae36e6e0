#include "content/hud/DialogCover.h"

namespace content {

void DialogCover::onEnable() {
    hidden_.clear();
    for (auto& o : Covered) {
        if (!o || !o->activeSelf()) continue;
        o->setActive(false);
        hidden_.push_back(o);
    }
}

void DialogCover::onDisable() {
    // Only what this dialog hid comes back; something switched off meanwhile by the game stays off.
    for (auto& o : hidden_)
        if (o) o->setActive(true);
    hidden_.clear();
}

}  // namespace content
