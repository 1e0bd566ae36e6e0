/*
 * Mirrors one corner marker's contact count in the spot's material and scale, polling it every
 * update.
 */
#include "stations/MarkerLamp.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "stations/PerfectParking.h"

namespace kerbside {

bool MarkerLamp::anotherCornerTouched() const {
    const kb::Transform* bay = marker ? marker->transform().parent() : nullptr;
    if (!bay) return false;
    // Siblings are found through the shared parent, so a bay's markers must be its direct
    // children.
    for (const kb::Transform* corner : bay->children()) {
        auto* other = corner->gameObject().getComponent<PerfectParking>();
        if (other && other != marker.get() && other->enabled() && other->contacts() > 0) return true;
    }
    return false;
}

void MarkerLamp::onUpdate() {
    const bool touched = marker && marker->contacts() > 0;
    if (touched != lit_) show(touched);
    const bool pulse = !touched && marker && marker->enabled() && anotherCornerTouched();
    // When a pulse ends, one more pass runs with zero growth to restore the normal size; after
    // that the transform is left alone.
    if (!pulse && !pulsing_) return;
    pulsing_ = pulse;
    float grow = 0.f;
    if (pulse) {
        // Real time: the pulse keeps its beat when the game is slowed.
        const double phase = runtime().time().unscaledTime() * kPulseRate * 2.0 * 3.14159265358979;
        grow = kPulseGrowth * static_cast<float>(0.5 + 0.5 * std::sin(phase));
    }
    // At the peak the width is 1.45 and the height 1.225; the scale never drops below 1.
    transform().setLocalScale({1.f + grow, 1.f + grow * 0.5f, 1.f + grow});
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
