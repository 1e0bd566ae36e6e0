#pragma once
// Switches a group of objects on once every watched object is active (an
// empty watch list counts as all active), then optionally removes itself.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kerbside {

class EnableWhenAllEnable : public kb::Component {
    KB_COMPONENT(EnableWhenAllEnable)
public:
    std::vector<kb::Handle<kb::GameObject>> ToCheck;
    std::vector<kb::Handle<kb::GameObject>> ToEnable;
    bool SelfDestructAfter = false;

protected:
    void onLateUpdate() override;
};

}  // namespace kerbside
