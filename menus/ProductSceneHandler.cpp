/*
 * Leaves the purchase scene by loading the scene name kept in the store. Whoever opens the scene
 * must write that name first, as MainMenuButtons::ProductsPurchaseButtonPressed does. The name is
 * read but not cleared, so it stays in force until another opener replaces it.
 */
#include "menus/ProductSceneHandler.h"

#include "app/PreferenceKeys.h"
#include "app/QENTApplication.h"
#include "app/QENTGameplaySettings.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"

namespace kerbside {

const kb::OperationTable& ProductSceneHandler::operations() const {
    static const auto table = kb::OperationTable::of<ProductSceneHandler>({{"StoreBackPressed", &ProductSceneHandler::StoreBackPressed}});
    return table;
}

void ProductSceneHandler::StoreBackPressed() {
    std::string back = runtime().store().getString(keys::ProductBackScene);
    // Nothing stored (a scene opened directly): the main menu, not an empty name.
    if (back.empty()) {
        kb::logWarning("ProductSceneHandler: no \"ProductBackScene\" stored; going back to the main menu");
        back = QENTGameplaySettings::getMAIN_MENU_NAME(runtime());
    }
    QENTApplication::LoadLevel(runtime(), back);
}

}  // namespace kerbside
