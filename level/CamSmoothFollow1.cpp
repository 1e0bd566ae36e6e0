#include "level/CamSmoothFollow1.h"

#include <glm/geometric.hpp>

#include "platform/core/Runtime.h"

namespace kerbside {

void CamSmoothFollow1::SetTarget(kb::GameObject* /*go*/) { target = runtime().findWithTag("Wheel"); }

void CamSmoothFollow1::onStart() {
    // A camera switched on without a target (a bay camera, made before the
    // bus) finds the wheel itself.
    if (!target) SetTarget(nullptr);
}

void CamSmoothFollow1::onLateUpdate() {
    const kb::GameObject* t = target.get();
    if (!t) return;
    lastPos = t->transform().position();
    const kb::Vec3 point = lastPos + kb::kUp * (height * targetHeightRatio);
    if (glm::length(point - transform().position()) < 1e-6f) return;  // nothing to face
    transform().lookAt(point);
}

}  // namespace kerbside
