#pragma once
// The main-menu exit dialog. No hides it (it stays the open dialog, so the
// next back press only removes it); Yes quits the game.

#include "app/ExitDialogue.h"

namespace kerbside {

class ExitButtonMainMenuHandler : public ExitDialogue {
    KB_COMPONENT(ExitButtonMainMenuHandler)
public:
    void ExitGameplayYesPressed();
    void ExitGameplayNoPressed();
    const kb::OperationTable& operations() const override;

protected:
    void onStart() override;
};

}  // namespace kerbside
