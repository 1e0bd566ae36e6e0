#pragma once
// Turns the sky box slowly: its rotation ("_Rotation", the scene's sky
// rotation in degrees) grows by RotationSpeed every second of game time.

#include "platform/core/Component.h"

namespace kerbside {

class SkyboxRotation : public kb::Component {
    KB_COMPONENT(SkyboxRotation)
    KB_DRAWING_ONLY
public:
    float RotationSpeed = 1.f;     ///< degrees per second
    float StartingRotation = 0.f;  ///< the sky box rotation now

protected:
    void onStart() override;
    void onUpdate() override;
};

}  // namespace kerbside
