#pragma once
// The garage's seat panel (menu 3, seen through the bus's interior camera):
// one button per seat fabric, showing the fabric, each a priced item; buy,
// select and back.

#include "content/garage/GarageCatalogue.h"

namespace kb {
class Runtime;
class Transform;
}  // namespace kb

namespace kerbside {
class VehiclePatternController;
class VehiclesController;
}  // namespace kerbside

namespace content {

void buildSeatPanel(kb::Runtime& rt, kb::Transform& garagePanel, kerbside::VehiclesController& vehicles,
                    kerbside::VehiclePatternController& looks, const GarageCatalogue& garage);

}  // namespace content
