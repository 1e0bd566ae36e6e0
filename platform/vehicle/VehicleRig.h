#pragma once
// PRIVATE to platform/vehicle (.cpp files only): a vehicle controller's body on
// Bullet's raycast vehicle, with wheel rays of our own that look through
// triggers (Bullet's default raycaster reports no ground over a trigger).

#include <memory>
#include <vector>

#include "platform/physics/BulletScene.h"
#include "platform/vehicle/Drivetrain.h"
#include "platform/vehicle/VehicleTuning.h"

namespace kb::detail {

/// One wheel as the rig builds it, in the chassis's root frame (world units).
struct WheelSetup {
    Vec3 restPosition{0};  ///< wheel centre at full extension
    float radius = 0.5f;
    float travel = 0.35f;
    float spring = 0;
    float damper = 0;
    bool steered = false, driven = false, front = false;
};

/// What a wheel does this step.
struct WheelState {
    float compression = 0;  ///< metres risen from full extension
    float steerAngle = 0;   ///< radians, positive to the right
    float spin = 0;         ///< radians rolled so far
    bool grounded = false;
};

class VehicleRig {
public:
    VehicleRig(BulletScene& scene, BodyRecord& chassis, const std::vector<WheelSetup>& wheels,
               const VehicleTuning& tuning, float mass, const Vec3& centreOfMass);
    ~VehicleRig();
    VehicleRig(const VehicleRig&) = delete;
    VehicleRig& operator=(const VehicleRig&) = delete;

    /// True while the rig was built for this body as it is now.
    bool builtFor(const BodyRecord* chassis, float mass, const Vec3& centreOfMass) const;
    /// Hands the command to the wheels (steerAngle in degrees, already
    /// rate-limited) and runs the wheels for one step, before Bullet steps.
    void step(const DriveCommand& cmd, float steerAngle, float dt);
    WheelState wheel(int index) const;
    int wheelCount() const;

private:
    class Raycaster;

    void holdStill(float holdForce, float dt);

    const BodyRecord* chassis_;
    float mass_;
    Vec3 com_;
    std::vector<WheelSetup> setup_;
    std::unique_ptr<Raycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
};

}  // namespace kb::detail
