#pragma once
// A glide camera: every frame it covers the fraction speed x frame time of the
// remaining way to its target pose, in position and rotation.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kerbside {

class CamMovement : public kb::Component {
    KB_COMPONENT(CamMovement)
public:
    kb::Handle<kb::GameObject> newTransform;  ///< the pose to glide to
    float speed = 1.f;                        ///< share of the remaining way per second

protected:
    void onUpdate() override;
};

}  // namespace kerbside
