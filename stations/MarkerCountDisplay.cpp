#include "stations/MarkerCountDisplay.h"

#include <string>

#include "platform/core/Runtime.h"
#include "stations/PerfectParking.h"

namespace kerbside {

void MarkerCountDisplay::onUpdate() {
    // Markers of armed bays only: a bay off the route is inactive, so its markers are not listed.
    int touched = 0, total = 0;
    for (PerfectParking* m : runtime().componentsOfType<PerfectParking>()) {
        if (!m->enabled()) continue;
        ++total;
        touched += m->contacts() > 0 ? 1 : 0;
    }
    if (touched == touched_) return;
    touched_ = touched;
    if (Panel) Panel->setActive(touched > 0);
    // A bay has four corners; the count never reads more than the markers there are.
    const int corners = total >= 4 ? 4 : total;
    if (Label) Label->text = "Corners " + std::to_string(touched > corners ? corners : touched) + "/" + std::to_string(corners);
}

}  // namespace kerbside
