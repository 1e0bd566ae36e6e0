#include "app/QENTInGameLoading.h"

#include <string>

#include "app/PreferenceKeys.h"
#include "app/QENTGameplaySettings.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"

namespace kerbside {

void QENTInGameLoading::onStart() {
    const std::string target = runtime().store().getString(keys::QENTSceneToLoadName);
    if (runtime().scenes().canonicalName(target)) {
        runtime().loadScene(target);
        return;
    }
    // An unknown or empty target would leave the player on the loading scene.
    const std::string menu = QENTGameplaySettings::getMAIN_MENU_NAME(runtime());
    kb::logError("Loading: no scene named \"" + target + "\"; opening \"" + menu + "\" instead");
    runtime().loadScene(menu);
}

}  // namespace kerbside
