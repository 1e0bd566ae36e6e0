#pragma once
// The vehicle package's dashboard: the gauge needles (speed and engine speed),
// the gear lever and the engine button, over one vehicle controller.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/vehicle/VehicleController.h"

namespace kb {

class DashboardInputs : public Component {
    KB_COMPONENT(DashboardInputs)
    KB_DRAWING_ONLY
public:
    /// The dashboard's vehicle; when empty, the first vehicle controller in the scene.
    Handle<VehicleController> vehicle;

    /// Needle objects turned about their local z to the needle angles every frame (optional).
    Handle<GameObject> speedNeedle;
    Handle<GameObject> engineSpeedNeedle;

    // Dials: the needle angle (z, degrees) at zero and at the dial's end.
    float speedDialMaxKmh = 140.f;
    float speedNeedleZeroAngle = 0.f;
    float speedNeedleFullAngle = -260.f;
    float engineDialMaxRpm = 3000.f;
    float engineNeedleZeroAngle = 0.f;
    float engineNeedleFullAngle = -260.f;

    const OperationTable& operations() const override;

    /// Speed needle angle in degrees for the vehicle's current speed.
    float speedNeedleAngle() const;
    /// Engine-speed needle angle in degrees.
    float engineSpeedNeedleAngle() const;
    /// The vehicle is held in neutral (park); false without a vehicle.
    bool neutralGear() const;

    /// The gear lever's value: 0 (or less) drive, 0.5 up to 1 neutral (park),
    /// 1 (or more) reverse; values between 0 and 0.5 leave the gear as it is.
    void GearLever(float value);
    /// Starts a stopped engine or stops a running one.
    void StartStopEngine();

    /// The vehicle the dashboard reads, or nullptr.
    VehicleController* target() const;

protected:
    void onUpdate() override;

private:
    mutable Handle<VehicleController> found_;
};

}  // namespace kb
