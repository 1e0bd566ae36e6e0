/*
 * Moves its own transform towards a goal object's, using one fraction for both position and
 * rotation.
 */
#include "level/CamMovement.h"

#include <glm/geometric.hpp>

#include "platform/core/Runtime.h"

namespace kerbside {

void CamMovement::onUpdate() {
    const kb::GameObject* goal = newTransform.get();
    if (!goal) return;
    // Clamped so a long frame lands on the goal: speed 1 and 1.5 seconds give 1, not 1.5.
    const float t = kb::clamp01(speed * static_cast<float>(runtime().time().deltaTime()));
    kb::Transform& self = transform();
    const kb::Vec3 position = kb::lerp(self.position(), goal->transform().position(), t);
    // Normalised interpolation, the short way round.
    const kb::Quat from = self.rotation();
    kb::Quat to = goal->transform().rotation();
    // Negating a quaternion keeps its rotation.
    if (glm::dot(from, to) < 0) to = -to;
    const kb::Quat rotation = glm::normalize(from * (1.f - t) + to * t);
    self.setPositionAndRotation(position, rotation);
}

}  // namespace kerbside
