#pragma once
// The driver's cockpit inside a bus: the driver's eye, a dashboard with speed
// and engine-speed dials whose needles follow the driving screen's, the
// steering wheel that turns with the steering, and the gear lever.

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kb {
class Runtime;
}

namespace content {

struct BusSpec;

struct CockpitParts {
    kb::Handle<kb::GameObject> eye;  ///< "CockpitEye": where the cockpit camera sits
    kb::Handle<kb::GameObject> steeringWheel;
    kb::Handle<kb::GameObject> kmhNeedle;
    kb::Handle<kb::GameObject> rpmNeedle;
    kb::Handle<kb::GameObject> gearLever;
};

/// Builds the cockpit into `cockpit` (a child of the bus root) and puts the
/// wheel and needle components on the bus.
CockpitParts buildCockpitInterior(kb::Runtime& rt, kb::GameObject& root, kb::GameObject& cockpit, const BusSpec& spec);

}  // namespace content
