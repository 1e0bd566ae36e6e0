/*
 * Builds on ExitDialogue, whose onStart notes the time scale and slows the game; this class adds
 * the advert report, the exit scene's name and the two answers.
 */
#include "app/ExitButtonGameplayHandler.h"

#include "ads/AdsSink.h"
#include "app/QENTApplication.h"
#include "app/QENTGameplaySettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace kerbside {

const kb::OperationTable& ExitButtonGameplayHandler::operations() const {
    static const auto table = kb::OperationTable::of<ExitButtonGameplayHandler>({
        {"ExitGameplayYesPressed", &ExitButtonGameplayHandler::ExitGameplayYesPressed},
        {"ExitGameplayNoPressed", &ExitButtonGameplayHandler::ExitGameplayNoPressed},
    });
    return table;
}

void ExitButtonGameplayHandler::onStart() {
    ExitDialogue::onStart();
    runtime().get<AdsSink>().showAd("GameplayExitDialogue");
    GameplayExitSceneName = QENTGameplaySettings::getMAIN_MENU_NAME(runtime());
}

// Restoring comes with closing, or the level would carry on at 0.01. Over a screen paused at 0,
// the game goes back to 0.
void ExitButtonGameplayHandler::ExitGameplayNoPressed() {
    restoreTimeScale();
    runtime().destroy(gameObject());
}

// Uses the scene name read when the dialog started, and ignores the noted time scale.
void ExitButtonGameplayHandler::ExitGameplayYesPressed() {
    // Leaving the level: the menu runs at full pace whatever the level was doing.
    runtime().time().setTimeScale(1);
    QENTApplication::LoadLevel(runtime(), GameplayExitSceneName);
    runtime().get<AdsSink>().showAd("GameplayExit");
}

}  // namespace kerbside
