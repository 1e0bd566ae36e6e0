#include "level/CamSmoothFollow.h"

#include "platform/physics/Rigidbody.h"

namespace kerbside {

kb::Vec3 CamSmoothFollow::lookPoint() const {
    const kb::GameObject* t = target.get();
    if (!t) return transform().position() + transform().forward();
    const kb::Transform& tt = t->transform();
    const kb::Vec3 lift = kb::kUp * (height * targetHeightRatio);
    if (const auto* body = t->getComponent<kb::Rigidbody>()) {
        // The centre of mass is in the body's local frame; the scale is taken
        // out before the point goes to world space.
        kb::Vec3 s = tt.localScale();
        const kb::Vec3 com = body->centreOfMass();
        const kb::Vec3 local{s.x != 0 ? com.x / s.x : com.x, s.y != 0 ? com.y / s.y : com.y,
                             s.z != 0 ? com.z / s.z : com.z};
        return tt.transformPoint(local) + lift;
    }
    return tt.position() + lift;
}

void CamSmoothFollow::onLateUpdate() {
    if (!target) return;
    const kb::Vec3 point = lookPoint();
    if (glm::length(point - transform().position()) < 1e-6f) return;  // nothing to face
    transform().lookAt(point);
}

}  // namespace kerbside
