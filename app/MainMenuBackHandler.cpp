#include "app/MainMenuBackHandler.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace kerbside {

const kb::OperationTable& MainMenuBackHandler::operations() const {
    static const auto table = kb::OperationTable::of<MainMenuBackHandler>({
        {"GameExitButtonPressed", &MainMenuBackHandler::GameExitButtonPressed},
    });
    return table;
}

void MainMenuBackHandler::GameExitButtonPressed() {
    if (kb::GameObject* open = ExitDialogueInstance.get()) {
        // Already up: leave it. Hidden by its No button: the button asks for a fresh one.
        if (open->activeSelf()) return;
        runtime().destroy(*open);
        ExitDialogueInstance.reset();
    }
    kb::logInfo("Instantiating Exit Dialogue");
    openDialogue();
}

}  // namespace kerbside
