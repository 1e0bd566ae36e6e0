#pragma once
// Spins a decoration: about its own X and Z axes and the world's Y axis.

#include "platform/core/Component.h"

namespace kerbside {

class RotateLoop : public kb::Component {
    KB_COMPONENT(RotateLoop)
public:
    float Speed = 1.f;  ///< degrees per second
    bool RotateX = false;
    bool RotateY = false;
    bool RotateZ = false;

protected:
    void onUpdate() override;
};

}  // namespace kerbside
