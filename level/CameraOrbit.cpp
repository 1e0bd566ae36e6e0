/*
 * Circles the camera round a target: dragging turns it, the movement axes swing it towards the
 * target's heading, and the scroll wheel changes the distance. onStart takes the angles from the
 * placed pose; onLateUpdate then carries angles and distance from frame to frame and rebuilds the
 * whole pose from them.
 */
#include "level/CameraOrbit.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace kerbside {

namespace {
/// An Euler angle read back in [0, 360) as a signed angle in (-180, 180].
float signedAngle(float deg) { return deg > 180.f ? deg - 360.f : deg; }
}  // namespace

// Takes off at most one turn before limiting: 370 becomes 10 and -370 becomes -10, but 350 is left
// as it is.
float CameraOrbit::ClampAngle(float angle, float min, float max) {
    if (angle < -360.f) angle += 360.f;
    if (angle > 360.f) angle -= 360.f;
    return std::clamp(angle, min, max);
}

void CameraOrbit::onStart() {
    const kb::Vec3 e = transform().eulerAngles();
    xDeg = e.y;
    yDeg = signedAngle(e.x);  // a camera tilted up by 10 degrees has pitch -10, not 350
    currentDistance = desiredDistance = correctedDistance = distance;
}

void CameraOrbit::onLateUpdate() {
    const kb::GameObject* t = target.get();
    if (!t) return;
    auto& input = runtime().get<kb::Input>();
    const float dt = static_cast<float>(runtime().time().deltaTime());

    if (input.getMouseButton(0)) {
        // A press on a button or panel is the interface's, not a drag of the view.
        if (runtime().get<kb::EventSystem>().isPointerOverUI(0)) return;
        xDeg += input.getAxis("Mouse X") * xSpeed * 0.02f;
        yDeg -= input.getAxis("Mouse Y") * ySpeed * 0.02f;
    } else if (input.getAxis("Vertical") != 0 || input.getAxis("Horizontal") != 0) {
        xDeg = kb::lerpAngle(transform().eulerAngles().y, t->transform().eulerAngles().y, rotationDampening * dt);
    }
    yDeg = ClampAngle(yDeg, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
    const kb::Quat rotation = kb::eulerToQuat({yDeg, xDeg, 0});

    // The step grows with the distance: at 10, a scroll of 0.1 with dt 0.02 and zoomRate 40 moves
    // it by 0.8, to 9.2.
    desiredDistance -= input.getAxis("Mouse ScrollWheel") * dt * static_cast<float>(zoomRate) * std::fabs(desiredDistance);
    desiredDistance = std::clamp(desiredDistance, minDistance, maxDistance);
    correctedDistance = desiredDistance;
    currentDistance = std::clamp(kb::lerp(currentDistance, correctedDistance, dt * zoomDampening), minDistance, maxDistance);

    // Steps back from the target along the view, then lifts by targetHeight in world space, so the
    // view centres on a point that far above the target.
    const kb::Vec3 position = t->transform().position() - rotation * kb::kForward * currentDistance + kb::Vec3(0, targetHeight, 0);
    transform().setPositionAndRotation(position, rotation);
}

}  // namespace kerbside
