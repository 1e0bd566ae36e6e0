/*
 * Looks the wheel up once at start, then covers a share speed * deltaTime of the remaining gap
 * each frame, so the camera slows as it nears.
 */
#include "stations/TyrePuncturCam.h"

#include "platform/core/Runtime.h"

namespace kerbside {

void TyrePuncturCam::onStart() { newTransform = runtime().findWithTag("Wheel"); }

void TyrePuncturCam::onUpdate() {
    if (!newTransform) return;
    const kb::Vec3 wheel = newTransform->transform().position();
    const float t = speed * static_cast<float>(runtime().time().deltaTime());
    transform().setPosition(kb::lerp(transform().position(), wheel, t));
    transform().lookAt(wheel);
}

}  // namespace kerbside
