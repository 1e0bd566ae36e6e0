#pragma once
// One wheel of a vehicle as the content gives it.

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kb {

/// The wheel's spring, measured at the wheel.
struct WheelSuspension {
    float travel = 0.35f;      ///< metres the wheel can rise from full extension
    float spring = 350000.f;   ///< newtons per metre of compression
    float damper = 30000.f;    ///< newton-seconds per metre
};

/// A wheel: its visual object, size, spring and role.
struct VehicleWheel {
    /// The wheel's object, a descendant of the vehicle, placed at the wheel's
    /// centre with the suspension fully extended. The controller moves it up
    /// and down with the spring, turns it when steered and spins it as it rolls.
    Handle<GameObject> wheel;
    float radius = 0.5f;
    WheelSuspension suspension;
    bool steered = false;  ///< turns with the steering
    bool driven = false;   ///< the engine drives it
    bool front = false;    ///< front axle (the handbrake holds the others)
};

}  // namespace kb
