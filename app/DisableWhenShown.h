#pragma once
// Switches a list of objects off each time its object becomes active.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kerbside {

class DisableWhenShown : public kb::Component {
    KB_COMPONENT(DisableWhenShown)
public:
    std::vector<kb::Handle<kb::GameObject>> ToDisable;

protected:
    void onEnable() override;
};

}  // namespace kerbside
