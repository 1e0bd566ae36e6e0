/*
 * Turns an axle index and side into a wheel object's name, and uses those names to collect a bus's
 * wheels into handles.
 */
#include "content/buses/BusWheels.h"

#include <string>

namespace content {

std::string wheelObjectName(size_t axle, bool left) {
    if (axle == 0) return left ? "FLWheel" : "FRWheel";
    return std::string(left ? "RL" : "RR") + "Wheel" + std::to_string(axle);
}

BusWheelObjects busWheelObjects(kb::GameObject& bus, const BusSpec& spec) {
    auto wheel = [&](size_t axle, bool left) -> kb::Handle<kb::GameObject> {
        // A wheel that isn't found gives an empty handle, not an error.
        kb::Transform* t = bus.transform().find(wheelObjectName(axle, left));
        return t ? kb::Handle<kb::GameObject>(t->gameObject()) : kb::Handle<kb::GameObject>();
    };
    BusWheelObjects w;
    w.frontLeft = wheel(0, true);
    w.frontRight = wheel(0, false);
    w.rearLeft = wheel(1, true);
    w.rearRight = wheel(1, false);
    // Axle 2 gives "RLWheel2" and "RRWheel2"; axles beyond it are not looked up.
    if (spec.axles.size() > 2) {
        w.extraRearLeft = wheel(2, true);
        w.extraRearRight = wheel(2, false);
    }
    return w;
}

}  // namespace content
