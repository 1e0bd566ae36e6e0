/*
 * Hides the covered objects when the dialog is enabled and undoes it when disabled, by switching
 * them off or by veiling them. Closing goes through both lists without looking at Veil, so
 * changing the flag while the dialog shows still restores everything.
 */
#include "content/hud/DialogCover.h"

namespace content {

void DialogCover::onEnable() {
    hidden_.clear();
    if (Veil) {
        veiled_.clear();
        for (auto& o : Covered) {
            if (!o) continue;
            kb::CanvasGroup* group = o->getComponent<kb::CanvasGroup>();
            if (!group) group = &o->addComponent<kb::CanvasGroup>();
            // The old values must be saved before the lines below overwrite them.
            veiled_.push_back({*group, group->alpha(), group->interactable, group->blocksRaycasts});
            group->setAlpha(0.f);
            group->interactable = false;
            group->blocksRaycasts = false;
        }
        return;
    }
    for (auto& o : Covered) {
        // Objects that are already off are not recorded, so closing does not switch them on.
        if (!o || !o->activeSelf()) continue;
        o->setActive(false);
        hidden_.push_back(o);
    }
}

void DialogCover::onDisable() {
    for (auto& v : veiled_)
        if (auto* group = v.group.get()) {
            group->setAlpha(v.alpha);
            group->interactable = v.interactable;
            group->blocksRaycasts = v.blocksRaycasts;
        }
    veiled_.clear();
    // Only what this dialog hid comes back; something switched off meanwhile by the game stays off.
    for (auto& o : hidden_)
        if (o) o->setActive(true);
    hidden_.clear();
}

}  // namespace content
