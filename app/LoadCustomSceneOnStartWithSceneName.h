#pragma once
// An alternative start-up loader: hands a fixed scene name to the loader.

#include <string>

#include "app/SceneNames.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kerbside {

class ASyncSceneLoader;

class LoadCustomSceneOnStartWithSceneName : public kb::Component {
    KB_COMPONENT(LoadCustomSceneOnStartWithSceneName)
public:
    std::string SceneName{scenes::MainMenu};
    kb::Handle<ASyncSceneLoader> Loader;

protected:
    void onStart() override;
};

}  // namespace kerbside
