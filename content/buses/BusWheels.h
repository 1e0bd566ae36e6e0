#pragma once
// The wheel objects of a built bus, in the order the tyre fitting uses them
// (front left, front right, rear left, rear right, extra rear left, extra
// rear right), and the size every tyre model is built at. Each wheel object
// is scaled by its bus's wheel radius over that size, so one tyre model
// fits every bus and follows whatever turns and steers the wheel.

#include "content/buses/BusCatalogue.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace content {

/// Radius of a tyre model (and of the stock tyre) in wheel-object units.
inline constexpr float kTyreModelRadius = 0.5f;
/// A drawn tyre sits this far outboard of the physics wheel (model units, -x on
/// a left wheel), so its face fills the arch, flush with the body side.
inline constexpr float kTyreOutboard = 0.14f;
/// Width of the tyre's tread, model units.
inline constexpr float kTyreWidth = 0.32f;

/// The local scale of a bus's wheel objects.
inline float wheelObjectScale(const BusSpec& spec) { return spec.wheelRadius / kTyreModelRadius; }

/// The name of a wheel object: "FLWheel", "FRWheel", then "RLWheel<axle>", "RRWheel<axle>".
std::string wheelObjectName(size_t axle, bool left);

struct BusWheelObjects {
    kb::Handle<kb::GameObject> frontLeft, frontRight, rearLeft, rearRight;
    kb::Handle<kb::GameObject> extraRearLeft, extraRearRight;  ///< empty on a two-axle bus
};

/// Finds the wheel objects of a bus built by buildBus (the second rear axle gives the extra pair).
BusWheelObjects busWheelObjects(kb::GameObject& bus, const BusSpec& spec);

/// Hands a bus's wheel objects to a component with the six wheel fields (the
/// garage's and the level's wheel controllers).
template <class WheelFields>
void assignWheelObjects(WheelFields& wheels, const BusWheelObjects& w) {
    wheels.Wheel_FL = w.frontLeft;
    wheels.Wheel_FR = w.frontRight;
    wheels.Wheel_RL = w.rearLeft;
    wheels.Wheel_RR = w.rearRight;
    wheels.Extra_WheelRRL = w.extraRearLeft;
    wheels.Extra_WheelRRR = w.extraRearRight;
}

}  // namespace content
