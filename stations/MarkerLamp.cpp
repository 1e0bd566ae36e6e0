#include "stations/MarkerLamp.h"

#include "stations/PerfectParking.h"

namespace kerbside {

void MarkerLamp::onUpdate() {
    const bool touched = marker && marker->contacts() > 0;
    if (touched != lit_) show(touched);
}

void MarkerLamp::show(bool on) {
    lit_ = on;
    if (!spot) return;
    const kb::MaterialPtr& m = on ? lit : idle;
    if (!m) return;
    if (spot->materials.empty()) spot->materials.push_back(m);
    else spot->materials.front() = m;
}

}  // namespace kerbside
