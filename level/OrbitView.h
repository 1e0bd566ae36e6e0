#pragma once
// The LOOK button's free-look view: an orbit camera round the bus takes over
// from the driving camera, and a second press (or the controls going away)
// returns to the view it left, chase or cockpit alike.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kb {
class Camera;
}

namespace kerbside {

class OrbitView : public kb::Component {
    KB_COMPONENT(OrbitView)
public:
    kb::Handle<kb::GameObject> orbitCamera;  ///< carries a Camera and a CameraOrbit; inactive until looked through
    kb::Handle<kb::Camera> drivingCamera;    ///< the view that is left and returned to

    /// The LOOK button: into the orbit view, or back out of it.
    void Toggle();
    bool looking() const { return looking_; }

    const kb::OperationTable& operations() const override;

protected:
    void onDisable() override;

private:
    void enter();
    void leave();
    bool looking_ = false;
};

}  // namespace kerbside
