/*
 * Returns the registered levels, or reads the files when the subsystem is absent or still holds no
 * levels.
 */
#include "content/scenes/ShippedContent.h"

#include "content/buses/BusCatalogue.h"
#include "platform/core/Runtime.h"

namespace content {

std::shared_ptr<const ShippedLevels> shippedLevelsOf(kb::Runtime& rt) {
    if (auto* registered = rt.tryGet<ShippedContent>(); registered && registered->levels) return registered->levels;
    return loadShippedLevels(shippedBuses());
}

}  // namespace content
