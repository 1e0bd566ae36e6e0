/*
 * Requests two ad placements when the screen starts, then checks each frame for the back key to
 * return to the configured scene.
 */
#include "app/SelectionScreenBackHandler.h"

#include "ads/AdsSink.h"
#include "app/BackHandler.h"
#include "platform/core/Runtime.h"

namespace kerbside {

void SelectionScreenBackHandler::onStart() {
    auto& ads = runtime().get<AdsSink>();
    ads.showAd("BannerShow");
    ads.showAd("LevelSelection");
}

void SelectionScreenBackHandler::onUpdate() { loadSceneOnBackKey(*this, MainMenuSceneName); }

}  // namespace kerbside
