#pragma once
// What a bus carries for a puncture: at its front-left wheel the smoke of a
// burst (tagged "Wheel", where the close-up camera and the service worker
// look) and a flat-tyre model (tagged "PunctureTyre", not drawn until a
// puncture). They hang off the body, not the wheel, so hiding the wheel
// model at a puncture keeps them.

#include "content/buses/BusCatalogue.h"

namespace kb {
class GameObject;
class Runtime;
}  // namespace kb

namespace content {

/// Adds the puncture parts to a bus root; call before its wheels, so the
/// smoke is the bus's first object tagged "Wheel".
void buildPunctureParts(kb::Runtime& rt, kb::GameObject& root, const BusSpec& spec, float wheelInset);

}  // namespace content
