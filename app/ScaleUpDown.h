#pragma once
// Pulses its object's scale: targetScale plus a ping-pong of 0..length.

#include "platform/core/Component.h"

namespace kerbside {

class ScaleUpDown : public kb::Component {
    KB_COMPONENT(ScaleUpDown)
public:
    float scalingTime = 0.f;
    float length = 0.1f;
    float scalingSpeed = 0.1f;
    float targetScale = 1.f;

protected:
    void onUpdate() override;
};

}  // namespace kerbside
