/*
 * Turns pointer drags into yaw and pitch velocities and places the camera on a sphere round the
 * target. The pointer operations only set a flag; onLateUpdate reads it with the mouse axes, feeds
 * the velocities, turns the angles, adjusts the distance and writes the pose. Angles, velocities
 * and distance carry over between frames, the angles starting from the pose found in onStart.
 */
#include "level/DragMouseOrbit.h"

#include <algorithm>

#include "level/CameraOrbit.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace kerbside {

const kb::OperationTable& DragMouseOrbit::operations() const {
    static const auto table = kb::OperationTable::of<DragMouseOrbit>({
        {"OnPointerDown", &DragMouseOrbit::OnPointerDown},
        {"OnPointerUp", &DragMouseOrbit::OnPointerUp},
    });
    return table;
}

void DragMouseOrbit::OnPointerDown() { drag = true; }
void DragMouseOrbit::OnPointerUp() { drag = false; }

void DragMouseOrbit::onStart() {
    const kb::Vec3 e = transform().eulerAngles();
    rotationYAxis = e.y;
    // A pitch of 350 becomes -10; left at 350, the clamp would throw it to yMaxLimit.
    rotationXAxis = e.x > 180.f ? e.x - 360.f : e.x;  // signed pitch
    if (auto* body = gameObject().getComponent<kb::Rigidbody>()) body->setFreezeRotation(true);
}

void DragMouseOrbit::onLateUpdate() {
    const kb::GameObject* t = target.get();
    if (!t) return;
    auto& input = runtime().get<kb::Input>();
    const float dt = static_cast<float>(runtime().time().deltaTime());

    if (input.getMouseButton(0) && drag) {
        velocityX += xSpeed * input.getAxis("Mouse X") * distance * 0.2f;
        velocityY += ySpeed * input.getAxis("Mouse Y") * 0.2f;
    }
    rotationYAxis += velocityX;
    rotationXAxis = CameraOrbit::ClampAngle(rotationXAxis - velocityY, yMinLimit, yMaxLimit);
    const kb::Quat rotation = kb::eulerToQuat({rotationXAxis, rotationYAxis, 0});

    distance = std::clamp(distance - 5.f * input.getAxis("Mouse ScrollWheel"), distanceMin, distanceMax);
    // The reduced distance carries over, so the camera creeps in while the
    // view stays blocked; the next frame's clamp stops it at distanceMin.
    kb::RaycastHit hit;
    kb::LineCastOptions options;
    options.layerMask = Layermask;
    options.ignore = t;  // the target's own colliders never block the view of it
    // The line ends at the camera's present position, since the new pose is written only below.
    if (runtime().get<kb::PhysicsWorld>().lineCast(t->transform().position(), transform().position(), options, hit))
        distance -= hit.distance;

    transform().setPositionAndRotation(t->transform().position() + rotation * kb::Vec3(0, 0, -distance), rotation);
    // With dt 0.02 and smoothTime 2, each frame takes 4% off the velocity, so the spin fades after
    // release.
    velocityX = kb::lerp(velocityX, 0.f, dt * smoothTime);
    velocityY = kb::lerp(velocityY, 0.f, dt * smoothTime);
}

}  // namespace kerbside
