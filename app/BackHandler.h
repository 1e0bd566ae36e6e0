#pragma once
// The back key of a scene that simply returns somewhere: a direct scene load
// (no loading scene). BackHandler also reports an interstitial when it starts.

#include <string>

#include "platform/core/Component.h"

namespace kerbside {

class BackHandler : public kb::Component {
    KB_COMPONENT(BackHandler)
public:
    std::string BackSceneName = "MainMenu";

protected:
    void onStart() override;
    void onUpdate() override;
};

/// Opens a scene straight away on the back key, with the two log lines both
/// direct back keys write.
void loadSceneOnBackKey(kb::Component& owner, const std::string& sceneName);

}  // namespace kerbside
