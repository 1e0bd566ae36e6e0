#include "app/ExitDialogueHost.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"

namespace kerbside {

void ExitDialogueHost::onUpdate() {
    if (!runtime().get<kb::Input>().backKeyDown()) return;
    kb::logInfo("Escape Button Pressed");
    if (auto* dialog = ExitDialogueInstance.get()) {
        // The dialog slowed the game down; give back the pace it interrupted
        // (a pause or result screen keeps its own slow pace).
        runtime().time().setTimeScale(timeScaleBeforeDialogue_);
        runtime().destroy(*dialog);
        ExitDialogueInstance.reset();
        kb::logInfo("Destroy Exit Dialogue");
    } else {
        kb::logInfo("Instantiating Exit Dialogue");
        openDialogue();
    }
}

void ExitDialogueHost::openDialogue() {
    timeScaleBeforeDialogue_ = runtime().time().timeScale();
    ExitDialogueInstance = runtime().instantiate(ExitDialogue);
}

}  // namespace kerbside
