#include "content/hud/BlackOutFlash.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/CanvasGroup.h"

namespace content {

void BlackOutFlash::onEnable() {
    if (auto* group = gameObject().getComponent<kb::CanvasGroup>()) group->setAlpha(1.f);
}

void BlackOutFlash::onUpdate() {
    auto* group = gameObject().getComponent<kb::CanvasGroup>();
    if (!group) return;
    // Real time: an exit dialog may have slowed the game down.
    group->setAlpha(group->alpha() - static_cast<float>(runtime().time().unscaledDeltaTime()) / seconds);
    if (group->alpha() <= 0.f) gameObject().sendMessage("HideBlackOUT");
}

}  // namespace content
