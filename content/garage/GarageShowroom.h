#pragma once
// The garage's showroom in the main-menu world: a lit hall with a turntable,
// one display bus per bus of the catalogue (its lock, stats, liveries, wheels
// and interior camera), the orbit camera, and the garage, paint and livery
// controllers that drive them. The garage panel (GaragePanel.h) wires its
// buttons to what this returns.

#include <vector>

#include "content/buses/BusCatalogue.h"
#include "content/garage/GarageCatalogue.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kb {
class Runtime;
}

namespace kerbside {
class VehiclePatternController;
class VehiclesColorController;
class VehiclesController;
}  // namespace kerbside

namespace content {

struct Showroom {
    kb::Handle<kb::GameObject> root;
    kb::Handle<kb::GameObject> camera;  ///< the orbit camera's object (inactive until the garage shows)
    kb::Handle<kerbside::VehiclesController> vehicles;
    kb::Handle<kerbside::VehiclesColorController> paint;
    kb::Handle<kerbside::VehiclePatternController> looks;  ///< livery, seat and plate panels
};

/// Where the showroom stands in the menu's world (away from the menu's road).
inline constexpr float kShowroomX = 400.f;

Showroom buildShowroom(kb::Runtime& rt, const std::vector<BusSpec>& buses, const GarageCatalogue& garage);

}  // namespace content
