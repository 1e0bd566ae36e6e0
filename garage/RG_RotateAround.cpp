/*
 * Keeps a camera on an orbit around the target, described by yaw x, pitch y and a distance. The
 * pointer events only decide whether isDrag is set; onLateUpdate then turns the angles by hand or
 * automatically, clamps the pitch and calls place. A second touch ends a drag at the next event or
 * update.
 */
#include "garage/RG_RotateAround.h"

#include <cmath>

#include "platform/app/Screen.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"

namespace kerbside {

bool RG_RotateAround::isDrag = false;
bool RG_RotateAround::isMousePressed = false;

const kb::OperationTable& RG_RotateAround::operations() const {
    using R = RG_RotateAround;
    static const auto table = kb::OperationTable::of<R>({
        {"StartCounting", &R::StartCounting},
        {"OnPointerDown", &R::OnPointerDown},
        {"OnDrag", &R::OnDrag},
        {"OnPointerUp", &R::OnPointerUp},
    });
    return table;
}

// Undoes at most one full turn before clamping: with limits 5 and 40, 370 becomes 10 and stays 10,
// while -365 becomes -5 and then 5.
float RG_RotateAround::ClampAngle(float angle, float min, float max) {
    if (angle < -360.f) angle += 360.f;
    if (angle > 360.f) angle -= 360.f;
    return std::clamp(angle, min, max);
}

void RG_RotateAround::onStart() {
    // The flag is static and outlives the component, so a drag left over from an earlier camera is
    // cleared here.
    isDrag = false;
    const kb::Vec3 e = transform().eulerAngles();
    x = e.y;
    // A pitch of 350 becomes -10, which later clamps to the lower limit; left at 350 it would jump
    // to the upper one.
    y = e.x > 180.f ? e.x - 360.f : e.x;  // signed pitch
    if (auto* body = gameObject().getComponent<kb::Rigidbody>()) body->setFreezeRotation(true);
    place();
}

bool RG_RotateAround::multiTouch() const { return runtime().get<kb::Input>().touchCount() >= 2; }

kb::Vec2 RG_RotateAround::pointerPosition() const {
    const auto& input = runtime().get<kb::Input>();
    return input.touchCount() > 0 ? input.getTouch(0).position : input.mousePosition();
}

void RG_RotateAround::onUpdate() {
    const auto& screen = runtime().get<kb::Screen>();
    const int half = screen.width / 2;
    // Recomputed on each update so it follows a change of screen size. At a width of 1280 it runs
    // from x 640 up to 1180, leaving 100 pixels free at the right edge.
    isInMotionStartingArea = {static_cast<float>(half), 120.f, static_cast<float>(half - 100),
                              static_cast<float>(screen.height - 100)};
    if (multiTouch()) isDrag = false;
}

void RG_RotateAround::OnPointerDown() {
    if (multiTouch()) isDrag = false;
    mouseDownPosition = pointerPosition();
    isMousePressed = true;
}

void RG_RotateAround::OnDrag() {
    if (multiTouch()) isDrag = false;
    if (!isInMotionStartingArea.contains(pointerPosition())) return;
    // A timer still running from the last release would otherwise end this new drag.
    cancelInvoke("StartCounting");
    counter = 0.f;
    isDrag = true;
}

void RG_RotateAround::OnPointerUp() {
    if (multiTouch()) isDrag = false;
    isMousePressed = false;
    mouseUpPosition = pointerPosition();
    xMouseMoved = std::abs(mouseUpPosition.x - mouseDownPosition.x);
    yMouseMoved = std::abs(mouseUpPosition.y - mouseDownPosition.y);
    // Both axes must pass: a move of 40 by 3 pixels ends the drag at once, while 40 by 6 leaves it
    // to the timer.
    if (xMouseMoved >= 5.f && yMouseMoved >= 5.f)
        invokeRepeating("StartCounting", 0.02, 0.02);
    else
        isDrag = false;
}

void RG_RotateAround::StartCounting() {
    counter += static_cast<float>(runtime().time().deltaTime());
    // At 0.016 seconds a frame the first call ends the drag; at 0.004 it takes the third, at
    // 0.012.
    if (counter > 0.01f) isDrag = false;
}

void RG_RotateAround::onLateUpdate() {
    if (!target.get()) return;
    const auto& input = runtime().get<kb::Input>();
    if (isDrag) {
        if (input.touchCount() > 0) {
            // The movement is already a per-frame distance, so it is not scaled by frame time. At
            // the default speed one pixel turns 120 * 0.008 = 0.96 degrees.
            const kb::Vec2 moved = input.getTouch(0).deltaPosition;
            x += moved.x * xSpeed * 0.008f;
            y -= moved.y * ySpeed * 0.008f;
        } else {
            x += input.getAxis("Mouse X") * xSpeed * 0.02f;
            y -= input.getAxis("Mouse Y") * ySpeed * 0.02f;
        }
    } else {
        // The defaults give 6 * 120 * 0.02 = 14.4 degrees a second, a full circle in 25 seconds.
        x += rotationSpeed * static_cast<float>(runtime().time().deltaTime()) * xSpeed * 0.02f;
    }
    y = ClampAngle(y, yMinLimit, yMaxLimit);
    place();
}

void RG_RotateAround::place() {
    const kb::GameObject* t = target.get();
    if (!t) return;
    rotation = kb::eulerToQuat({y, x, 0});
    // The offset is turned by the same rotation the camera gets, so the target stays on the
    // camera's own z axis at the set distance.
    position = rotation * kb::Vec3(0, 0, -distance) + t->transform().position();
    transform().setRotation(rotation);
    transform().setPosition(position);
}

}  // namespace kerbside
