#include "app/BackHandler.h"

#include "ads/AdsSink.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"

namespace kerbside {

void loadSceneOnBackKey(kb::Component& owner, const std::string& sceneName) {
    kb::Runtime& rt = owner.runtime();
    if (!rt.get<kb::Input>().backKeyDown()) return;
    kb::logInfo("selectionscene Back1 ");
    rt.loadScene(sceneName);  // an unknown name is an error line and the scene stays
    kb::logInfo("selectionscene Back 2");
}

void BackHandler::onStart() { runtime().get<AdsSink>().showAd("BackHandlerInterstitial"); }

void BackHandler::onUpdate() { loadSceneOnBackKey(*this, BackSceneName); }

}  // namespace kerbside
