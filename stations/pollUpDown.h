#pragma once
// One bollard's trigger: when the player's bus drives in, the bollard is
// told to open ("open" on, then "close" off). No leave handling.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kerbside {

class pollUpDown : public kb::Component {
    KB_COMPONENT(pollUpDown)
public:
    kb::Handle<kb::GameObject> pole;  ///< animator with bools "open" and "close"

protected:
    void onTriggerEnter(kb::Collider& other) override;
};

}  // namespace kerbside
