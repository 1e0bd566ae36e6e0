#pragma once
// The level-selection scene's back key: straight back to the main menu. When
// it starts it shows the banner and reports the selection advert slot.

#include <string>

#include "platform/core/Component.h"

namespace kerbside {

class SelectionScreenBackHandler : public kb::Component {
    KB_COMPONENT(SelectionScreenBackHandler)
public:
    std::string MainMenuSceneName = "MainMenu";

protected:
    void onStart() override;
    void onUpdate() override;
};

}  // namespace kerbside
