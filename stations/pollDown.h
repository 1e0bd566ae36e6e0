#pragma once
// A bollard pair's trigger: when the player's bus drives in, both bollards
// are told to close ("close" on, then "open" off). No leave handling.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kerbside {

class pollDown : public kb::Component {
    KB_COMPONENT(pollDown)
public:
    kb::Handle<kb::GameObject> pole1;  ///< animator with bools "open" and "close"
    kb::Handle<kb::GameObject> pole2;

protected:
    void onTriggerEnter(kb::Collider& other) override;
};

}  // namespace kerbside
