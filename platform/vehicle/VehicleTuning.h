#pragma once
// How a vehicle drives. The defaults are tuned for a 12 t city bus 12 m long
// on six wheels (rigid body drag 0.05): 0 to 50 km/h in about 12 s on flat
// road, about 90 km/h top speed, 50 km/h to standstill under full brake in
// about 3 s, about 0.5 m/s2 of drag off the throttle in gear, a turning circle of about 22 m, upright at full lock at 40 km/h,
// and held in park on a gentle slope.

namespace kb {

struct VehicleTuning {
    // Engine ------------------------------------------------------------------
    float maxDriveForce = 18000.f;   ///< N at the driven wheels at full throttle, low speed
    float maxPower = 450000.f;       ///< W: above maxPower / maxDriveForce m/s the force falls as power / speed
    float topSpeedKmh = 90.f;        ///< the governor cuts the drive over the last 3 km/h to this
    float reverseTopSpeedKmh = 20.f;
    float reverseForceFactor = 0.6f; ///< share of maxDriveForce in reverse
    float idleRpm = 650.f;
    float maxRpm = 2600.f;

    // Brakes ------------------------------------------------------------------
    float brakeForce = 60000.f;      ///< N in total at full brake
    float handbrakeForce = 60000.f;  ///< N in total on the wheels that are not front wheels
    float parkBrakeForce = 90000.f;  ///< N in total in neutral (park)
    float rollingResistance = 1800.f;///< N in total while neither driving nor braking
    /// N in total while in drive or reverse with the engine running and the
    /// throttle up (the gearbox's drag): lifting off slows the vehicle to a
    /// stop within a few metres at walking pace instead of rolling on.
    float coastBrakeForce = 6000.f;

    // Steering ----------------------------------------------------------------
    float maxSteerAngle = 42.f;        ///< road-wheel degrees at full lock, standstill
    float highSpeedSteerAngle = 8.f;   ///< degrees at full lock from steerLimitSpeedKmh on
    float steerLimitSpeedKmh = 90.f;
    float steerRate = 80.f;            ///< degrees per second the road wheels turn

    // Tyres and body ----------------------------------------------------------
    float frictionSlip = 1.1f;         ///< tyre grip: friction impulse per load
    float rollInfluence = 0.1f;        ///< 0: side forces at the centre of mass (no roll), 1: at the road
    float maxSuspensionForce = 150000.f; ///< N per wheel (Bullet's 6000 cannot carry a bus)
};

}  // namespace kb
