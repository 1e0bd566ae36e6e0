/*
 * Writes the selected bus's name and position into two labels on each update.
 */
#include "content/garage/ShownBusCaption.h"

#include "garage/VehiclesController.h"
#include "platform/ui/Text.h"

namespace content {

void ShownBusCaption::onUpdate() {
    const auto* g = garage.get();
    if (!g) return;
    const int i = g->SelectedVehicle;
    // An index outside the names, or an empty list, leaves the last caption standing.
    if (i < 0 || i >= static_cast<int>(busNames.size())) return;
    if (auto* t = name.get()) t->text = busNames[static_cast<size_t>(i)];
    if (auto* t = place.get()) t->text = std::to_string(i + 1) + " / " + std::to_string(busNames.size());
}

}  // namespace content
