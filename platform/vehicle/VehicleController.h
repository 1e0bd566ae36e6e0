#pragma once
// The vehicle package's controller: sits on the vehicle's root object next to
// its Rigidbody and drives it on Bullet's raycast vehicle. Game code (or a
// driver component) sets the pedals, steering, handbrake and gear; the
// controller hands them to the wheels every physics step and, after it, puts
// the wheel objects where the wheels are: up and down with the springs,
// turned when steered, spinning as they roll.

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsStepListener.h"
#include "platform/vehicle/Drivetrain.h"
#include "platform/vehicle/Gear.h"
#include "platform/vehicle/VehicleTuning.h"
#include "platform/vehicle/VehicleWheel.h"

namespace kb {

class Rigidbody;
namespace detail {
class VehicleRig;
}

class VehicleController : public Component, public PhysicsStepListener {
    KB_COMPONENT(VehicleController)
public:
    /// Global steering-input modes, shared by every vehicle: steer by tilting
    /// the device, or with the on-screen steering wheel (both off: buttons).
    /// The settings screens switch them; whatever feeds setSteering reads them.
    static inline bool useTiltSteering = false;
    static inline bool useSteeringWheel = false;

    VehicleController();
    ~VehicleController() override;

    /// The wheels (4 or 6 usually). Changes after the first physics step need refreshWheels().
    std::vector<VehicleWheel> wheels;
    VehicleTuning tuning;
    /// With the engine off the throttle does nothing and the engine speed reads 0.
    bool engineRunning = true;

    const OperationTable& operations() const override;

    // Driver's controls (clamped) --------------------------------------------
    void setThrottle(float t);  ///< -1..1; below 0 it brakes
    void setBrake(float b);     ///< 0..1
    void setSteering(float s);  ///< -1 full left .. 1 full right
    void setHandbrake(bool on) { input_.handbrake = on; }
    float throttle() const { return input_.throttle; }
    float brake() const { return input_.brake; }
    /// The steering input, -1..1.
    float steering() const { return input_.steering; }
    bool handbrake() const { return input_.handbrake; }

    Gear gear() const { return gear_; }
    void setGear(Gear g) { gear_ = g; }
    /// True in neutral, which is park: the parking brake holds the vehicle.
    bool neutralGear() const { return gear_ == Gear::Neutral; }

    // Read-outs ---------------------------------------------------------------
    /// Speed in km/h, whatever the direction (0 when kinematic).
    float currentSpeedKmh() const;
    /// Speed along the vehicle's forward in km/h (negative when reversing).
    float forwardSpeedKmh() const;
    float engineRpm() const;
    /// Road-wheel angle of the steered wheels in degrees (positive: right).
    float steerAngle() const { return steerAngle_; }
    /// Whether wheels[i] touches the ground (false for a bad index or a wheel left out).
    bool wheelGrounded(int i) const;

    /// When slower than 5 km/h and not kinematic: lifts the vehicle 3 units
    /// straight up, sets it upright keeping its heading, and stops it moving.
    void reset();
    /// How many resets have lifted the vehicle (a read-out can show each one).
    int resetCount() const { return resetCount_; }
    /// Rebuilds the wheels from `wheels` on the next physics step.
    void refreshWheels();

    static constexpr float kResetBelowKmh = 5.f;
    static constexpr float kResetLift = 3.f;
    static constexpr float kUprightCos = 0.9848f;  ///< tilted more than 10 degrees counts as tipped

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void beforePhysicsStep(float dt) override;
    void afterPhysicsStep(float dt) override;
    bool ensureRig();
    void placeWheels();

    struct WheelRest {
        Handle<GameObject> object;
        Vec3 position{0};     // in the root frame, world units
        Quat rotation{1, 0, 0, 0};
    };

    DriverInput input_;
    Gear gear_ = Gear::Drive;
    float steerAngle_ = 0;
    Handle<Rigidbody> body_;  // on the same object
    std::unique_ptr<detail::VehicleRig> rig_;
    std::vector<WheelRest> rests_;   // one per entry of wheels
    std::vector<size_t> rigWheels_;  // the rig's wheels, as indices into wheels
    bool reportedNoBody_ = false;  // each set-up problem is logged once
    bool reportedWheels_ = false;
    bool registered_ = false;
    int resetCount_ = 0;
};

}  // namespace kb
