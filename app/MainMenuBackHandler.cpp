#include "app/MainMenuBackHandler.h"

#include "platform/core/Log.h"

namespace kerbside {

const kb::OperationTable& MainMenuBackHandler::operations() const {
    static const auto table = kb::OperationTable::of<MainMenuBackHandler>({
        {"GameExitButtonPressed", &MainMenuBackHandler::GameExitButtonPressed},
    });
    return table;
}

void MainMenuBackHandler::GameExitButtonPressed() {
    // An exit button while the dialog is already up leaves that one.
    if (ExitDialogueInstance.get()) return;
    kb::logInfo("Instantiating Exit Dialogue");
    openDialogue();
}

}  // namespace kerbside
