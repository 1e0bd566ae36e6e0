#pragma once
// A scene's own frame-rate policy, applied when it starts (it overrides the
// start-up step for the rest of the run).

#include "app/QENTGameplaySettings.h"
#include "platform/core/Component.h"

namespace kerbside {

class FrameRate : public kb::Component {
    KB_COMPONENT(FrameRate)
public:
    vSyncCountType vSync = vSyncCountType::DontvSync;
    int TargetFrameRate = 60;

protected:
    void onStart() override;
};

}  // namespace kerbside
