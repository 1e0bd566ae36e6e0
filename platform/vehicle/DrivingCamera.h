#pragma once
// The vehicle package's driving camera, on the camera rig: a smooth chase view
// behind and above the followed car (mode 0) or the driver's view from the
// cockpit (mode 1). The camera button alternates the two.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/math/Math.h"

namespace kb {

class DrivingCamera : public Component {
    KB_COMPONENT(DrivingCamera)
    KB_DRAWING_ONLY
public:
    /// The followed car.
    Handle<GameObject> car;

    float distance = 14.f;          ///< metres behind the car in the chase view
    float height = 5.f;             ///< metres above it
    float lookAtHeight = 1.5f;      ///< the view aims this far above the car's origin
    float rotationDamping = 3.f;    ///< per second: how fast the view swings round behind the car
    float heightDamping = 2.f;      ///< per second, for the height
    Vec3 cockpitOffset{-0.6f, 2.4f, 5.2f};  ///< the driver's eye in the car's frame

    static constexpr int kChase = 0;
    static constexpr int kCockpit = 1;

    const OperationTable& operations() const override;

    /// 0 outside (chase view), 1 cockpit.
    int cameraMode() const { return mode_; }
    /// Any value other than 1 means the chase view.
    void setCameraMode(int mode);
    /// The camera button: alternates between the chase and the cockpit view.
    void ChangeCamera();

protected:
    void onLateUpdate() override;

private:
    void snap(const Transform& target);

    int mode_ = kChase;
    bool placed_ = false;
    Handle<GameObject> placedFor_;
    float yaw_ = 0;     // degrees of the chase view round the car
    float rise_ = 0;    // current height above the car
};

}  // namespace kb
