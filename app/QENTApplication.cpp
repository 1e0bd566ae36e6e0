/*
 * Hands over a scene change through the store: the target name is written first, so it is in place
 * when the loading scene starts.
 */
#include "app/QENTApplication.h"

#include "app/PreferenceKeys.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"

namespace kerbside {

int QENTApplication::MainMenuDisplayCount = 0;

void QENTApplication::LoadLevel(kb::Runtime& runtime, const std::string& sceneName) {
    runtime.store().setString(keys::QENTSceneToLoadName, sceneName);
    runtime.loadScene(scenes::Loading);
}

}  // namespace kerbside
