/*
 * Looks up a DashboardInputs once at start and mirrors two of its needles onto the cockpit's own
 * in every update, doing nothing while none is found.
 */
#include "level/DashBoardSettings.h"

#include "platform/core/Runtime.h"
#include "platform/vehicle/DashboardInputs.h"

namespace kerbside {

namespace {
void copyZ(const kb::Handle<kb::GameObject>& from, const kb::Handle<kb::GameObject>& to) {
    auto* source = from.get();
    auto* needle = to.get();
    // Each pair is checked by itself, so a missing needle stops only its own gauge.
    if (!source || !needle) return;
    kb::Vec3 e = needle->transform().localEulerAngles();
    e.z = source->transform().localEulerAngles().z;
    needle->transform().setLocalEulerAngles(e);
}
}  // namespace

void DashBoardSettings::onStart() { inputs = runtime().findObjectOfType<kb::DashboardInputs>(); }

void DashBoardSettings::onUpdate() {
    auto* dash = inputs.get();
    if (!dash) return;
    copyZ(dash->speedNeedle, KmhNeedle);
    copyZ(dash->engineSpeedNeedle, RpmNeedle);
}

}  // namespace kerbside
