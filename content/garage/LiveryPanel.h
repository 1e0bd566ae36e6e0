#pragma once
// The garage's livery panel (menu 0): one button per pattern, drawn with its
// pattern, each a priced item; buy, select and back.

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

void buildLiveryPanel(kb::Runtime& rt, kb::Transform& garagePanel, kerbside::VehiclesController& vehicles,
                      kerbside::VehiclePatternController& looks, const GarageCatalogue& garage);

}  // namespace content
