/*
 * Passes its own SceneName to the loader at start, without consulting the store; with no loader it
 * only logs.
 */
#include "app/LoadCustomSceneOnStartWithSceneName.h"

#include "app/ASyncSceneLoader.h"
#include "platform/core/Log.h"

namespace kerbside {

void LoadCustomSceneOnStartWithSceneName::onStart() {
    if (auto* loader = Loader.get()) loader->DemoSceneLoadAsync(SceneName);
    else kb::logError("LoadCustomSceneOnStartWithSceneName: no loader set");
}

}  // namespace kerbside
