#pragma once
// The cockpit view parts of a bus: the rear mirror shown in the cockpit view,
// the rain-streaked windscreen shown while it rains, and the outside parts
// hidden there (switched by the gameplay controller and the weather).

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kerbside {

class InnerCamera : public kb::Component {
    KB_COMPONENT(InnerCamera)
public:
    kb::Handle<kb::GameObject> RearMirror;       ///< shown in the cockpit view
    kb::Handle<kb::GameObject> RainWindow;       ///< rain on the windscreen, shown while it rains
    kb::Handle<kb::GameObject> ObjToDeactivate;  ///< hidden in the cockpit view

protected:
    void onStart() override;
};

}  // namespace kerbside
