#include "content/hud/FailReasonDisplay.h"

#include "level/GameplayController.h"
#include "platform/core/Runtime.h"

namespace content {

void FailReasonDisplay::onEnable() {
    if (!Label) return;
    auto* gc = runtime().findObjectOfType<kerbside::GameplayController>();
    Label->text = gc ? gc->failReason : std::string();
}

}  // namespace content
