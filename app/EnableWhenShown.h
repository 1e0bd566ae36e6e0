#pragma once
// Switches a list of objects on each time its object becomes active.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kerbside {

class EnableWhenShown : public kb::Component {
    KB_COMPONENT(EnableWhenShown)
public:
    std::vector<kb::Handle<kb::GameObject>> ToEnable;

protected:
    void onEnable() override;
};

}  // namespace kerbside
