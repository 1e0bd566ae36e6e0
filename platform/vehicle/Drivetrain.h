#pragma once
// The driver's inputs turned into what the wheels get: drive force, brakes and
// steering angle, from the tuning, the gear and the speed. No physics here.

#include "platform/vehicle/Gear.h"
#include "platform/vehicle/VehicleTuning.h"

namespace kb {

/// The pedals, wheel and handbrake, each already clamped.
struct DriverInput {
    float throttle = 0;  ///< -1..1; below 0 it brakes
    float brake = 0;     ///< 0..1
    float steering = 0;  ///< -1 (full left) .. 1 (full right)
    bool handbrake = false;
};

/// What the wheels get this step.
struct DriveCommand {
    float driveForce = 0;      ///< N in total along the vehicle's forward (negative: backward)
    float brakeForce = 0;      ///< N in total on every wheel (service brake, park brake, rolling resistance)
    float handbrakeForce = 0;  ///< N in total on the wheels that are not front wheels
    float holdForce = 0;       ///< N the applied brakes can hold the vehicle still with (static friction)
    float steerTarget = 0;     ///< road-wheel degrees the steering heads for (positive: right)
};

/// The command for one step. forwardSpeed is in m/s along the vehicle's forward.
DriveCommand driveCommand(const VehicleTuning& tuning, Gear gear, const DriverInput& input, float forwardSpeed,
                          bool engineRunning);

/// Full-lock road-wheel angle in degrees at a speed in m/s.
float steerLimit(const VehicleTuning& tuning, float speed);

/// Engine speed in revolutions per minute.
float engineRpm(const VehicleTuning& tuning, Gear gear, float throttle, float forwardSpeed, bool engineRunning);

}  // namespace kb
