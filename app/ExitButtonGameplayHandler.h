#pragma once
// The gameplay exit dialog. No closes it; Yes goes to the main menu through
// the loading scene.

#include <string>

#include "app/ExitDialogue.h"

namespace kerbside {

class ExitButtonGameplayHandler : public ExitDialogue {
    KB_COMPONENT(ExitButtonGameplayHandler)
public:
    std::string GameplayExitSceneName;  ///< from the settings object when the dialog starts

    void ExitGameplayYesPressed();
    void ExitGameplayNoPressed();
    const kb::OperationTable& operations() const override;

protected:
    void onStart() override;
};

}  // namespace kerbside
