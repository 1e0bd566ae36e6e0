/*
 * Places the camera after the frame's updates, either rigidly at the cockpit eye or on a damped
 * chase path. The chase view keeps its own yaw and height, which ease towards the car's. snap sets
 * both at once whenever there is no earlier chase position to ease from.
 */
#include "platform/vehicle/DrivingCamera.h"

#include <cmath>

#include "platform/core/Runtime.h"

namespace kb {
namespace {

float yawOf(const Vec3& forward) { return std::atan2(forward.x, forward.z) * kRadToDeg; }

// Shortest signed difference between two angles in degrees.
float deltaAngle(float from, float to) {
    // Going from 350 to 10 gives -340, which becomes +20, so the view never swings the long way
    // round.
    float d = std::fmod(to - from, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d < -180.f) d += 360.f;
    return d;
}

// The share of the remaining way covered in dt at a damping rate, whatever the frame rate.
float smoothing(float rate, float dt) { return rate > 0 ? 1.f - std::exp(-rate * dt) : 1.f; }

}  // namespace

const OperationTable& DrivingCamera::operations() const {
    static const auto table = OperationTable::of<DrivingCamera>({{"ChangeCamera", &DrivingCamera::ChangeCamera}});
    return table;
}

void DrivingCamera::setCameraMode(int mode) {
    int next = mode == kCockpit ? kCockpit : kChase;
    if (next == kChase && mode_ != kChase) placed_ = false;  // back outside: start behind the car again
    mode_ = next;
}

void DrivingCamera::ChangeCamera() { setCameraMode(mode_ == kChase ? kCockpit : kChase); }

void DrivingCamera::snap(const Transform& target) {
    yaw_ = yawOf(target.forward());
    rise_ = height;
    placed_ = true;
    placedFor_ = car;
}

void DrivingCamera::onLateUpdate() {
    GameObject* followed = car.get();
    if (!followed) return;
    const Transform& target = followed->transform();
    Transform& self = transform();
    if (mode_ == kCockpit) {
        self.setPositionAndRotation(target.transformPoint(cockpitOffset), target.rotation());
        return;
    }
    // A different car also snaps, or the camera would swing over from the old car's heading.
    if (!placed_ || !(placedFor_ == car)) snap(target);
    const float dt = static_cast<float>(runtime().time().deltaTime());
    // At a damping of 3 and a dt of 0.02 this covers about 6% of the gap. yaw_ may grow past 360,
    // as deltaAngle wraps the difference.
    yaw_ += deltaAngle(yaw_, yawOf(target.forward())) * smoothing(rotationDamping, dt);
    rise_ += (height - rise_) * smoothing(heightDamping, dt);
    Vec3 carPos = target.position();
    Vec3 behind = glm::angleAxis(yaw_ * kDegToRad, kUp) * kForward * -distance;
    Vec3 eye = carPos + behind + Vec3(0, rise_, 0);
    // The eye keeps its full distance at once; only the yaw and height lag.
    self.setPositionAndRotation(eye, lookRotation(carPos + Vec3(0, lookAtHeight, 0) - eye));
}

}  // namespace kb
