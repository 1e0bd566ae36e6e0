/*
 * Follows the ExitDialogue pattern: the base onStart slows the game, and both answers give the
 * pace back before acting.
 */
#include "app/ExitButtonMainMenuHandler.h"

#include "ads/AdsSink.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace kerbside {

const kb::OperationTable& ExitButtonMainMenuHandler::operations() const {
    static const auto table = kb::OperationTable::of<ExitButtonMainMenuHandler>({
        {"ExitGameplayYesPressed", &ExitButtonMainMenuHandler::ExitGameplayYesPressed},
        {"ExitGameplayNoPressed", &ExitButtonMainMenuHandler::ExitGameplayNoPressed},
    });
    return table;
}

// The base call must stay: it notes the pace that both answers restore. Without it they would set
// the initial value of 1.
void ExitButtonMainMenuHandler::onStart() {
    ExitDialogue::onStart();
    runtime().get<AdsSink>().showAd("MainMenuExitDialogue");
    kb::logInfo("Exit Dialogue");
}

void ExitButtonMainMenuHandler::ExitGameplayNoPressed() {
    restoreTimeScale();
    gameObject().setActive(false);
}

// The pace is restored before quitting, so anything that still runs does not run at 0.01.
void ExitButtonMainMenuHandler::ExitGameplayYesPressed() {
    restoreTimeScale();
    kb::logInfo("Quting Application");
    runtime().get<kb::Application>().quit();
}

}  // namespace kerbside
