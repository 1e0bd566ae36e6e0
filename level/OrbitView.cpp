/*
 * Switches between the driving camera and an orbit camera aimed at the current bus. Toggle picks
 * enter or leave from looking_, which changes only once a switch has gone through.
 */
#include "level/OrbitView.h"

#include "level/CameraOrbit.h"
#include "level/GameplayController.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"

namespace kerbside {

const kb::OperationTable& OrbitView::operations() const {
    static const auto table = kb::OperationTable::of<OrbitView>({{"Toggle", &OrbitView::Toggle}});
    return table;
}

void OrbitView::Toggle() {
    if (looking_) leave();
    else enter();
}

void OrbitView::enter() {
    kb::GameObject* cam = orbitCamera.get();
    auto* orbit = cam ? cam->getComponent<CameraOrbit>() : nullptr;
    auto* gc = GameplayController::inScene(runtime());
    kb::GameObject* bus = gc ? gc->currentVehicle.get() : nullptr;
    // Checked before anything is changed, so a failed press leaves the driving view running and
    // the next press tries again.
    if (!orbit || !bus) {
        kb::logWarning("OrbitView: no orbit camera or no bus to look at");
        return;
    }
    // The target is set before the camera object wakes, so the orbit has its bus from the first
    // frame.
    orbit->target = bus;
    if (!cam->activeSelf()) {
        // The first look starts from the driving view's pose, so the view does not jump.
        if (auto* view = drivingCamera.get())
            cam->transform().setPositionAndRotation(view->transform().position(), view->transform().rotation());
        cam->setActive(true);
    }
    if (auto* view = drivingCamera.get()) view->setEnabled(false);
    looking_ = true;
}

void OrbitView::leave() {
    if (auto* cam = orbitCamera.get()) cam->setActive(false);
    if (auto* view = drivingCamera.get()) view->setEnabled(true);
    looking_ = false;
}

void OrbitView::onDisable() {
    // Without the check, disabling these controls would switch the driving camera on even when no
    // look was under way.
    if (looking_) leave();
}

}  // namespace kerbside
