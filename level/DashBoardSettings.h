#pragma once
// The cockpit's gauge needles: every frame each takes the z angle of the
// vehicle package's matching dashboard needle, keeping its own x and y.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kb {
class DashboardInputs;
}

namespace kerbside {

class DashBoardSettings : public kb::Component {
    KB_COMPONENT(DashBoardSettings)
    KB_DRAWING_ONLY
public:
    kb::Handle<kb::DashboardInputs> inputs;  ///< found by type when it starts
    kb::Handle<kb::GameObject> KmhNeedle;    ///< follows the speed needle
    kb::Handle<kb::GameObject> RpmNeedle;    ///< follows the engine-speed needle

protected:
    void onStart() override;
    void onUpdate() override;
};

}  // namespace kerbside
