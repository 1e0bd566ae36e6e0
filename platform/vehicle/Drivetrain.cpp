/*
 * Computes wheel forces, steering angle and engine speed from the tuning and the driver's inputs.
 * The functions keep no state, so equal arguments give equal results. Speeds arrive in m/s and are
 * converted where they meet tuning values in km/h.
 */
#include "platform/vehicle/Drivetrain.h"

#include <algorithm>
#include <cmath>

namespace kb {
namespace {

constexpr float kMsToKmh = 3.6f;
constexpr float kGovernorBandKmh = 1.5f;

}  // namespace

float steerLimit(const VehicleTuning& t, float speed) {
    // The floor of 1 km/h keeps the division below from dividing by zero. With a limit of 72 km/h
    // (20 m/s) and angles of 30 and 10 degrees, 10 m/s allows 20.
    float limitSpeed = std::max(t.steerLimitSpeedKmh, 1.f) / kMsToKmh;
    float f = std::clamp(std::fabs(speed) / limitSpeed, 0.f, 1.f);
    return t.maxSteerAngle + (t.highSpeedSteerAngle - t.maxSteerAngle) * f;
}

DriveCommand driveCommand(const VehicleTuning& t, Gear gear, const DriverInput& in, float forwardSpeed, bool engineRunning) {
    DriveCommand cmd;
    float throttle = std::max(in.throttle, 0.f);
    float brake = std::max(in.brake, -std::min(in.throttle, 0.f));  // a pedal axis below 0 brakes
    if (!engineRunning) throttle = 0;

    float direction = gear == Gear::Drive ? 1.f : gear == Gear::Reverse ? -1.f : 0.f;
    if (direction != 0 && throttle > 0) {
        float along = direction * forwardSpeed;  // speed in the gear's direction
        float force = throttle * t.maxDriveForce * (direction < 0 ? t.reverseForceFactor : 1.f);
        // Power is force times speed, so the available force falls as speed rises. Up to 0.5 m/s
        // this cap is skipped, because dividing by a speed near zero has no useful result.
        if (std::fabs(along) > 0.5f) force = std::min(force, throttle * t.maxPower / std::fabs(along));
        float top = direction > 0 ? t.topSpeedKmh : t.reverseTopSpeedKmh;
        // Fades the force out over the last 1.5 km/h: with a top speed of 50, 49.25 leaves half
        // and 50 leaves none.
        force *= std::clamp((top - along * kMsToKmh) / kGovernorBandKmh, 0.f, 1.f);
        cmd.driveForce = direction * force;
    }
    if (brake > 0) {
        cmd.brakeForce = brake * t.brakeForce;
        cmd.driveForce = 0;  // the brake pedal wins over the throttle
    }
    if (gear == Gear::Neutral) cmd.brakeForce = std::max(cmd.brakeForce, t.parkBrakeForce);
    if (in.handbrake) {
        cmd.handbrakeForce = t.handbrakeForce;
        cmd.driveForce = 0;
    }
    // Summed before rolling resistance or engine drag is added, so those slow the vehicle but do
    // not count as brakes holding it.
    cmd.holdForce = cmd.brakeForce + cmd.handbrakeForce;
    if (cmd.driveForce == 0 && cmd.brakeForce == 0) {
        // Off the throttle in gear the running engine drags; otherwise only the tyres roll.
        const bool coasting = engineRunning && direction != 0 && throttle <= 0;
        cmd.brakeForce = coasting ? std::max(t.rollingResistance, t.coastBrakeForce) : t.rollingResistance;
    }
    cmd.steerTarget = std::clamp(in.steering, -1.f, 1.f) * steerLimit(t, forwardSpeed);
    return cmd;
}

float engineRpm(const VehicleTuning& t, Gear gear, float throttle, float forwardSpeed, bool engineRunning) {
    if (!engineRunning) return 0;
    float span = t.maxRpm - t.idleRpm;
    float load = std::clamp(throttle, 0.f, 1.f);
    if (gear == Gear::Neutral) return t.idleRpm + span * load;  // revving in park
    float top = gear == Gear::Reverse ? t.reverseTopSpeedKmh : t.topSpeedKmh;
    float f = std::clamp(std::fabs(forwardSpeed) * kMsToKmh / std::max(top, 1.f), 0.f, 1.f);
    // Full throttle at a standstill still lifts the engine a quarter of the way from idle to
    // maximum.
    return t.idleRpm + span * std::max(f, 0.25f * load);
}

}  // namespace kb
