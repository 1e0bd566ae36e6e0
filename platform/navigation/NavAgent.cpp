#include "platform/navigation/NavAgent.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsWorld.h"

namespace kb {
namespace {

Vec3 flat(const Vec3& v) { return {v.x, 0, v.z}; }

}  // namespace

void NavAgent::setDestination(const Vec3& d) {
    if (!std::isfinite(d.x) || !std::isfinite(d.y) || !std::isfinite(d.z)) {
        logWarning("NavAgent on '" + gameObject().name() + "': destination is not a number; ignored");
        return;
    }
    destination_ = d;
    hasPath_ = true;
}

float NavAgent::remainingDistance() const {
    if (!hasPath_) return 0.f;
    return glm::length(flat(destination_ - transform().position()));
}

void NavAgent::onFixedUpdate() {
    if (!hasPath_ || stopped_) return;
    Transform& t = transform();
    Vec3 pos = t.position();
    Vec3 toGoal = flat(destination_ - pos);
    float distance = glm::length(toGoal);
    if (distance <= stoppingDistance || distance < 1e-5f) return;

    const float dt = static_cast<float>(runtime().time().fixedDeltaTime());
    Vec3 dir = toGoal / distance;
    pos += dir * std::min(std::max(speed, 0.f) * dt, distance);
    keepOnGround(pos);
    t.setPosition(pos);
    if (updateRotation) t.setRotation(rotateTowards(t.rotation(), lookRotation(dir), std::max(angularSpeed, 0.f) * dt));
}

void NavAgent::keepOnGround(Vec3& pos) {
    Vec3 feet = pos - Vec3(0, baseOffset, 0);
    LineCastOptions options;
    options.layerMask = groundLayers;
    options.ignore = &gameObject();
    RaycastHit hit;
    auto& world = runtime().get<PhysicsWorld>();
    if (world.lineCast(feet + Vec3(0, stepHeight, 0), feet - Vec3(0, maxDrop, 0), options, hit))
        pos.y = hit.point.y + baseOffset;
}

}  // namespace kb
