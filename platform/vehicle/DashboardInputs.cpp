/*
 * Connects dashboard gauges and controls to one vehicle controller. Every reading and operation
 * asks target() for the vehicle, so all of them fall back alike when there is none. The update
 * turns both needles to angles computed from the current readings.
 */
#include "platform/vehicle/DashboardInputs.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Runtime.h"

namespace kb {
namespace {

float dial(float value, float max, float zeroAngle, float fullAngle) {
    // Readings past the dial's end stay at the full angle. With angles 0 and -260, 70 on a 140
    // dial gives -130.
    float f = max > 0 ? std::clamp(value / max, 0.f, 1.f) : 0.f;
    return zeroAngle + (fullAngle - zeroAngle) * f;
}

void turnNeedle(const Handle<GameObject>& needle, float angle) {
    GameObject* n = needle.get();
    if (!n) return;
    // Only z is replaced, so a needle mounted at a tilt keeps its x and y angles.
    Vec3 e = n->transform().localEulerAngles();
    e.z = angle;
    n->transform().setLocalEulerAngles(e);
}

}  // namespace

const OperationTable& DashboardInputs::operations() const {
    static const auto table = OperationTable::of<DashboardInputs>({
        {"GearLever", &DashboardInputs::GearLever},
        {"StartStopEngine", &DashboardInputs::StartStopEngine},
    });
    return table;
}

VehicleController* DashboardInputs::target() const {
    if (VehicleController* v = vehicle.get()) return v;
    // The last search result is kept while it stays active and enabled, which avoids a scene
    // search on each call. An assigned vehicle wins without that test.
    if (VehicleController* v = found_.get(); v && v->isActiveAndEnabled()) return v;
    found_ = Handle<VehicleController>(runtime().findObjectOfType<VehicleController>());
    return found_.get();
}

float DashboardInputs::speedNeedleAngle() const {
    const VehicleController* v = target();
    return dial(v ? v->currentSpeedKmh() : 0.f, speedDialMaxKmh, speedNeedleZeroAngle, speedNeedleFullAngle);
}

float DashboardInputs::engineSpeedNeedleAngle() const {
    const VehicleController* v = target();
    return dial(v ? v->engineRpm() : 0.f, engineDialMaxRpm, engineNeedleZeroAngle, engineNeedleFullAngle);
}

bool DashboardInputs::neutralGear() const {
    const VehicleController* v = target();
    return v && v->neutralGear();
}

void DashboardInputs::GearLever(float value) {
    VehicleController* v = target();
    // An infinite value would otherwise count as a lever end and change gear.
    if (!v || !std::isfinite(value)) return;
    if (value <= 0)
        v->setGear(Gear::Drive);
    else if (value >= 1)
        v->setGear(Gear::Reverse);
    else if (value >= 0.5f)
        v->setGear(Gear::Neutral);
}

void DashboardInputs::StartStopEngine() {
    if (VehicleController* v = target()) v->engineRunning = !v->engineRunning;
}

void DashboardInputs::onUpdate() {
    turnNeedle(speedNeedle, speedNeedleAngle());
    turnNeedle(engineSpeedNeedle, engineSpeedNeedleAngle());
}

}  // namespace kb
