#pragma once
// Brings the garage's orbit camera down and in while its object shows (the
// wheel panel: the tyres fill the view, seen from the side) and puts it back
// as it was when the object hides.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kerbside {
class RG_RotateAround;
}

namespace content {

class OrbitCloseUp : public kb::Component {
    KB_COMPONENT(OrbitCloseUp)
public:
    kb::Handle<kerbside::RG_RotateAround> orbit;
    float distance = 12.5f;     ///< orbit radius while shown
    float pitch = 7.f;          ///< degrees above the turntable
    float yaw = -115.f;         ///< degrees: starts from the door side, a little ahead of it
    float spinFactor = 0.5f;    ///< the idle orbit turns this much slower

protected:
    void onEnable() override;
    void onDisable() override;

private:
    bool saved_ = false;
    float distance_ = 0, y_ = 0, yMin_ = 0, spin_ = 0;
};

}  // namespace content
