/*
 * Copies the gameplay controller's fail reason into the label when enabled; without a controller
 * the label is emptied.
 */
#include "content/hud/FailReasonDisplay.h"

#include "level/GameplayController.h"
#include "platform/core/Runtime.h"

namespace content {

void FailReasonDisplay::onEnable() {
    if (!Label) return;
    auto* gc = kerbside::GameplayController::inScene(runtime());
    Label->text = gc ? gc->failReason : std::string();
}

}  // namespace content
