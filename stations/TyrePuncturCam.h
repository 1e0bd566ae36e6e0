#pragma once
// The puncture close-up: eases toward the wheel and keeps looking at it.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kerbside {

class TyrePuncturCam : public kb::Component {
    KB_COMPONENT(TyrePuncturCam)
    KB_DRAWING_ONLY
public:
    kb::Handle<kb::GameObject> newTransform;  ///< tagged "Wheel", taken at start
    float speed = 1.f;                        ///< follow rate per second

protected:
    void onStart() override;
    void onUpdate() override;
};

}  // namespace kerbside
