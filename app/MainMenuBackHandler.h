#pragma once
// The main menu's back key: opens and closes the main-menu exit dialog.

#include "app/ExitDialogueHost.h"

namespace kerbside {

class MainMenuBackHandler : public ExitDialogueHost {
    KB_COMPONENT(MainMenuBackHandler)
public:
    /// Opens the exit dialog (the back key, or an exit button).
    void GameExitButtonPressed();
    const kb::OperationTable& operations() const override;
};

}  // namespace kerbside
