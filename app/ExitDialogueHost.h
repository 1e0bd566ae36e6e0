#pragma once
// The back key of a scene that answers with an exit dialog (the main menu and
// the gameplay scene): a press opens the dialog from its template, the next
// press closes it. Escape is the back key (a controller's B presses it too).

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kerbside {

class ExitDialogueHost : public kb::Component {
public:
    std::string ExitDialogue;                           ///< template of the exit dialog
    kb::Handle<kb::GameObject> ExitDialogueInstance;    ///< the open dialog, empty when closed

protected:
    void onUpdate() override;
    /// Creates the dialog from its template and keeps it.
    void openDialogue();

private:
    double timeScaleBeforeDialogue_ = 1;  // restored when a press closes the dialog
};

}  // namespace kerbside
