/*
 * Reads the scene name that QENTApplication::LoadLevel left in the store and passes it to the
 * loader; without a loader it logs an error and stops.
 */
#include "app/LoadCustomSceneOnStart.h"

#include "app/ASyncSceneLoader.h"
#include "app/PreferenceKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"

namespace kerbside {

void LoadCustomSceneOnStart::onStart() {
    auto* loader = Loader.get();
    if (!loader) {
        kb::logError("LoadCustomSceneOnStart: no loader set");
        return;
    }
    loader->DemoSceneLoadAsync(runtime().store().getString(keys::QENTSceneToLoadName));
}

}  // namespace kerbside
