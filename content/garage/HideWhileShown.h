#pragma once
// Hides objects while its own object shows and brings them back when it
// hides, if `onlyBackWhile` is still shown: the showroom camera gives way to
// the menu's sky while the state selection (which sets that sky) is open
// over the garage.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace content {

class HideWhileShown : public kb::Component {
    KB_COMPONENT(HideWhileShown)
public:
    std::vector<kb::Handle<kb::GameObject>> targets;
    kb::Handle<kb::GameObject> onlyBackWhile;

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace content
