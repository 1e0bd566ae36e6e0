/*
 * Turns the wheel model a little each frame towards an angle made of steering input, a
 * speed-dependent ratio and a random offset. The rest rotation taken at start is the base of each
 * new rotation, so angles do not pile up.
 */
#include "level/SteeringWheelRotation.h"

#include <glm/geometric.hpp>

#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"

namespace kerbside {

void SteeringWheelRotation::onStart() {
    if (auto* wheel = steerWheel.get()) rot = wheel->transform().localRotation();
}

void SteeringWheelRotation::onUpdate() {
    if (!controlled) return;
    auto* body = RB.get();
    auto* wheel = steerWheel.get();
    if (!body || !wheel) return;
    const float dt = static_cast<float>(runtime().time().deltaTime());

    speed = glm::length(body->velocity()) * 3.6f;
    if (angleChangeTimer < 0) {
        // The range grows with speed: at 36 km/h the offset lies within 14.4 degrees either way,
        // at standstill it is zero.
        steerwheelOffset = runtime().random().range(-0.4f, 0.4f) * speed;
        angleChangeTimer += runtime().random().range(0.2f, 1.0f);
    }
    // At 22.5 m/s the ratio is halfway, 16.5, so half steering input gives 8.25 and a target of
    // 82.5 degrees before the offset.
    const float ratio = kb::lerp(lowSpeedSteerAngle, highSpeedSteerAngle, (speed / 3.6f) / lowestSpeedAtSteer);
    const auto* vehicle = body->gameObject().getComponent<kb::VehicleController>();
    currentSteerAngle = (vehicle ? vehicle->steering() : 0.f) * ratio;
    timer += dt * steerWheelRotateFactor;
    const float angle = kb::lerp(oldAngle, currentSteerAngle * 10.f + steerwheelOffset, timer);
    newAngle = steerWheelAngle = angle;
    wheel->transform().setLocalRotation(rot * kb::angleAxis(angle, kb::kUp));
    oldAngle = angle;
    timer = 0;
    angleChangeTimer -= dt;
}

}  // namespace kerbside
