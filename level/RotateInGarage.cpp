/*
 * Enables or disables the DragMouseOrbit on its own object; switching off also resets the pose,
 * even when there is no such component.
 */
#include "level/RotateInGarage.h"

#include "level/DragMouseOrbit.h"

namespace kerbside {

const kb::OperationTable& RotateInGarage::operations() const {
    static const auto table = kb::OperationTable::of<RotateInGarage>({
        {"turnRotateOn", &RotateInGarage::turnRotateOn},
        {"turnRotateOff", &RotateInGarage::turnRotateOff},
    });
    return table;
}

void RotateInGarage::onStart() { tr = &gameObject(); }

void RotateInGarage::turnRotateOn() {
    if (auto* orbit = gameObject().getComponent<DragMouseOrbit>()) orbit->setEnabled(true);
}

void RotateInGarage::turnRotateOff() {
    if (auto* orbit = gameObject().getComponent<DragMouseOrbit>()) orbit->setEnabled(false);
    // Done after the orbit is disabled, so that the drag orbit does not go on from here and move
    // the camera again.
    transform().setPositionAndRotation(kOffPosition, kb::identityQuat());
}

}  // namespace kerbside
