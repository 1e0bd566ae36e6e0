/*
 * Holds where an agent should walk and leaves planning and measuring to NavigationWorld. A new
 * destination is planned at once while the agent is enabled; otherwise it is only remembered.
 */
#include "platform/navigation/NavAgent.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/navigation/NavigationWorld.h"

namespace kb {
namespace {

// A destination that moves less than this keeps its plan (a parked bus's
// seat shifts by millimetres as the body settles).
constexpr float kReplanDistance = 0.05f;

}  // namespace

void NavAgent::setDestination(const Vec3& d) {
    if (!std::isfinite(d.x) || !std::isfinite(d.y) || !std::isfinite(d.z)) {
        logWarning("NavAgent on '" + gameObject().name() + "': destination is not a number; ignored");
        return;
    }
    auto* world = runtime().tryGet<NavigationWorld>();
    const std::uint64_t version = world ? world->planStamp() : 0;
    // Compared with the last planned destination, not the last one set, so small moves add up:
    // steps of 0.02 keep the plan at 0.02 and 0.04 and replan at 0.06.
    const bool samePlan = wantsPath_ && plannedFor_ == version && glm::distance(d, plannedTo_) < kReplanDistance;
    destination_ = d;
    wantsPath_ = true;
    if (samePlan) return;
    if (!isActiveAndEnabled()) {
        hasPath_ = false;  // planned when the agent is enabled
        // Back to the unplanned value, so setting the same destination again is not mistaken for
        // one already planned.
        plannedFor_ = ~0ull;
        return;
    }
    runtime().get<NavigationWorld>().plan(*this);
}

float NavAgent::remainingDistance() const {
    if (!hasPath_) return 0.f;
    if (auto* world = runtime().tryGet<NavigationWorld>()) return world->remaining(*this);
    return 0.f;
}

void NavAgent::resetPath() {
    wantsPath_ = false;
    hasPath_ = false;
    arrived_ = false;
    if (auto* world = runtime().tryGet<NavigationWorld>()) world->stand(*this);
}

void NavAgent::onEnable() { runtime().get<NavigationWorld>().join(*this); }

void NavAgent::onDisable() {
    if (auto* world = runtime().tryGet<NavigationWorld>()) world->leave(*this);
}

}  // namespace kb
