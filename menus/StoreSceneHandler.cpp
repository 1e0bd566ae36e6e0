/*
 * Reads the name of the scene to return to from the preference store, swaps an empty name for the
 * main menu's, and loads the result.
 */
#include "menus/StoreSceneHandler.h"

#include "app/PreferenceKeys.h"
#include "app/QENTApplication.h"
#include "app/QENTGameplaySettings.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"

namespace kerbside {

const kb::OperationTable& StoreSceneHandler::operations() const {
    static const auto table = kb::OperationTable::of<StoreSceneHandler>({{"StoreBackPressed", &StoreSceneHandler::StoreBackPressed}});
    return table;
}

void StoreSceneHandler::StoreBackPressed() {
    std::string back = runtime().store().getString(keys::StoreBackScene);
    // Nothing stored (a scene opened directly): the main menu, not an empty name.
    if (back.empty()) {
        kb::logWarning("StoreSceneHandler: no \"StoreBackScene\" stored; going back to the main menu");
        back = QENTGameplaySettings::getMAIN_MENU_NAME(runtime());
    }
    // The stored name is read but not cleared here, so a later press finds the same entry unless
    // something else changes it.
    QENTApplication::LoadLevel(runtime(), back);
}

}  // namespace kerbside
