#pragma once
// The garage's view toggle on the orbit camera: on, the drag orbit runs; off,
// it stops and the camera returns to the garage's fixed pose.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/math/Math.h"

namespace kerbside {

class RotateInGarage : public kb::Component {
    KB_COMPONENT(RotateInGarage)
public:
    static constexpr kb::Vec3 kOffPosition{0.18f, -0.01f, -0.29f};

    kb::Handle<kb::GameObject> tr;  ///< its own object, taken when it starts

    void turnRotateOn();
    void turnRotateOff();

    const kb::OperationTable& operations() const override;

protected:
    void onStart() override;
};

}  // namespace kerbside
