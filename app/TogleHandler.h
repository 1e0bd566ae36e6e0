#pragma once
// Mirrors a toggle onto two marker objects: OnOn while it is on, OnOff while off.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kb {
class Toggle;
}

namespace kerbside {

class TogleHandler : public kb::Component {
    KB_COMPONENT(TogleHandler)
public:
    kb::Handle<kb::GameObject> OnOn;   ///< may be empty
    kb::Handle<kb::GameObject> OnOff;  ///< may be empty
    kb::Handle<kb::Toggle> Tog;        ///< the toggle on this object

protected:
    void onStart() override;
    void onUpdate() override;
};

}  // namespace kerbside
