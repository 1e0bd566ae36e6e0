#pragma once
// The menus' panel-change black-out: each time it is shown it starts opaque
// and fades out over a third of a second of real time, then hands over to
// BlackOutController.HideBlackOUT, which hides it.

#include "platform/core/Component.h"

namespace content {

class BlackOutFlash : public kb::Component {
    KB_COMPONENT(BlackOutFlash)
public:
    float seconds = 0.35f;

protected:
    void onEnable() override;
    void onUpdate() override;
};

}  // namespace content
