#include "platform/ui/Selectable.h"

#include <typeinfo>

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace kb {

bool Selectable::isInteractable() const {
    if (!interactable) return false;
    // Enabled canvas groups up the tree can switch a whole panel off; one that
    // ignores its parents ends the walk.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        bool stop = false;
        for (const auto& c : t->gameObject().components()) {  // no list is built: this runs every frame
            // CanvasGroup is final, so comparing the exact type finds every
            // one, without a dynamic_cast over each component up the tree.
            if (typeid(*c) != typeid(CanvasGroup)) continue;
            auto* group = static_cast<const CanvasGroup*>(c.get());
            if (!group->enabled()) continue;
            if (!group->interactable) return false;
            if (group->ignoreParentGroups) stop = true;
        }
        if (stop) break;
    }
    return true;
}

SelectionState Selectable::state() const {
    if (!isInteractable()) return SelectionState::Disabled;
    if (pressed_) return SelectionState::Pressed;
    if (hovered_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::tint() const {
    switch (state()) {
        case SelectionState::Highlighted: return colors.highlighted;
        case SelectionState::Pressed: return colors.pressed;
        case SelectionState::Disabled: return colors.disabled;
        case SelectionState::Normal: break;
    }
    return colors.normal;
}

}  // namespace kb
