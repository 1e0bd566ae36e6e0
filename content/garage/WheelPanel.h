#pragma once
// The garage's wheel panel (menu 1): a button per tyre model with a picture of
// its rim, fitted at once to the shown bus, each a priced item; buy, select and
// back. The orbit camera comes down to the wheels while it shows.

#include "content/garage/GarageCatalogue.h"
#include "content/garage/GarageShowroom.h"

namespace kb {
class Runtime;
class Transform;
}  // namespace kb

namespace content {

void buildWheelPanel(kb::Runtime& rt, kb::Transform& garagePanel, const Showroom& showroom, const GarageCatalogue& garage);

}  // namespace content
