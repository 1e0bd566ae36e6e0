#include "platform/navigation/NavigationWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourPathQueue.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/navigation/NavAgent.h"

namespace kb {
namespace {

constexpr int kMaxRoutePolys = 1024;
constexpr int kMaxRouteCorners = 16;
// The crowd slows an agent in proportion to the distance left, so it never
// quite reaches a point: within a centimetre counts as there.
constexpr float kArrivedWithin = 0.01f;
// An agent whose object was moved by more than this (by game code, or with
// its parent) is put on the mesh again where it now stands.
constexpr float kMovedAway = 0.05f;
// How far inside its stopping distance an agent stops (see fixedStep).
constexpr float kStopMargin = 0.05f;
// Within this of its goal a walker stops avoiding (see paramsOf).
constexpr float kAvoidUntil = 1.f;

float flatDistance(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }
Vec3 toVec(const float* p) { return {p[0], p[1], p[2]}; }

std::string describe(const Vec3& p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return buf;
}

dtCrowdAgentParams paramsOf(const NavAgent& a, bool withoutAvoidance) {
    dtCrowdAgentParams p{};
    p.radius = std::clamp(a.radius, 0.05f, NavigationWorld::kMaxAgentRadius);
    p.height = std::max(a.height, 0.1f);
    p.maxAcceleration = std::max(a.acceleration, 0.f);
    p.maxSpeed = a.isStopped() ? 0.f : std::max(a.speed, 0.f);
    p.collisionQueryRange = p.radius * 12.f;
    p.pathOptimizationRange = p.radius * 30.f;
    // Walkers steer round each other by obstacle avoidance, and the crowd's
    // collisions keep them apart. No separation: two walkers heading for the
    // same door from either side would push each other back to a standstill.
    // Avoidance also keeps a walker its radius off the mesh's edges, which
    // would hold it short of a goal by a wall (a seat), so near its goal
    // only the collisions remain.
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (!withoutAvoidance) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return p;
}

bool sameParams(const dtCrowdAgentParams& a, const dtCrowdAgentParams& b) {
    return a.radius == b.radius && a.height == b.height && a.maxAcceleration == b.maxAcceleration &&
           a.maxSpeed == b.maxSpeed && a.updateFlags == b.updateFlags;
}

}  // namespace

NavigationWorld::NavigationWorld(Runtime& runtime) : runtime_(runtime) {}

NavigationWorld::~NavigationWorld() { dtFreeCrowd(crowd_); }

void NavigationWorld::setMesh(std::shared_ptr<const NavMeshData> data) {
    touched();
    for (NavAgent* a : agents_) {
        a->crowdIndex_ = -1;
        a->hasPath_ = false;
    }
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    mesh_.reset();
    ++generation_;
    if (!data) return;
    mesh_ = std::make_unique<NavMesh>(std::move(data));
    if (!mesh_->valid()) return;
    crowd_ = dtAllocCrowd();
    if (!crowd_ || !crowd_->init(kMaxAgents, kMaxAgentRadius, mesh_->detourMesh())) {
        logError("navigation: the crowd could not be made; walkers will stand");
        dtFreeCrowd(crowd_);
        crowd_ = nullptr;
        return;
    }
    for (NavAgent* a : agents_) place(*a);
}

int NavigationWorld::addCarve(NavCarve carve) {
    if (!mesh_ || !mesh_->valid()) return 0;
    const int id = mesh_->addCarve(std::move(carve));
    replanAll();
    return id;
}

void NavigationWorld::removeCarve(std::uint64_t generation, int id) {
    if (generation != generation_ || !mesh_ || !mesh_->hasCarve(id)) return;
    mesh_->removeCarve(id);
    replanAll();
}

int NavigationWorld::agentsOnMesh() const {
    return static_cast<int>(std::count_if(agents_.begin(), agents_.end(), [](NavAgent* a) { return a->crowdIndex_ >= 0; }));
}

void NavigationWorld::join(NavAgent& agent) {
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
    place(agent);
}

void NavigationWorld::leave(NavAgent& agent) {
    unplace(agent);
    agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
}

void NavigationWorld::place(NavAgent& a) {
    if (!crowd_ || a.crowdIndex_ >= 0) return;
    a.hasPath_ = false;
    a.arrived_ = false;
    const Vec3 feet = a.transform().position() - Vec3(0, a.baseOffset, 0);
    Vec3 onMesh;
    if (!mesh_->nearestPoint(feet, onMesh)) {
        if (!a.notOnMeshLogged_)
            logWarning("NavAgent on '" + a.gameObject().name() + "' stands off the walking mesh at " + describe(feet) +
                       "; it cannot walk");
        a.notOnMeshLogged_ = true;
        a.status_ = NavPathStatus::NoStart;
        return;
    }
    a.notOnMeshLogged_ = false;
    const dtCrowdAgentParams params = paramsOf(a, false);
    const int index = crowd_->addAgent(&onMesh.x, &params);
    if (index < 0) {
        logError("navigation: more than " + std::to_string(kMaxAgents) + " walkers; '" + a.gameObject().name() +
                 "' stands");
        return;
    }
    touched();
    a.crowdIndex_ = index;
    a.written_ = onMesh;
    a.transform().setPosition(onMesh + Vec3(0, a.baseOffset, 0));
    if (a.wantsPath_) plan(a);
}

void NavigationWorld::unplace(NavAgent& a) {
    touched();
    if (crowd_ && a.crowdIndex_ >= 0) crowd_->removeAgent(a.crowdIndex_);
    a.crowdIndex_ = -1;
    a.hasPath_ = false;
}

void NavigationWorld::stand(NavAgent& a) {
    touched();
    if (crowd_ && a.crowdIndex_ >= 0) crowd_->resetMoveTarget(a.crowdIndex_);
}

void NavigationWorld::plan(NavAgent& a) {
    touched();
    a.plannedFor_ = planStamp();
    a.plannedTo_ = a.destination_;
    a.hasPath_ = false;
    a.arrived_ = false;
    auto fail = [&](NavPathStatus status) {
        a.status_ = status;
        stand(a);
        logWarning("NavAgent on '" + a.gameObject().name() + "': no path to " + describe(a.destination_) + ": " +
                   (mesh_ ? toString(status) : "the scene has no walking mesh") + "; it stays where it is");
    };
    if (!crowd_ || a.crowdIndex_ < 0) return fail(NavPathStatus::NoStart);
    dtCrowdAgent* ag = crowd_->getEditableAgent(a.crowdIndex_);
    if (ag->state == DT_CROWDAGENT_STATE_OFFMESH) {
        a.plannedFor_ = ~0ull;  // planned again once across the link
        return;
    }
    dtNavMeshQuery* query = mesh_->detourQuery();
    const dtQueryFilter* filter = crowd_->getFilter(0);
    const dtPolyRef startRef = ag->corridor.getFirstPoly();
    if (!startRef) return fail(NavPathStatus::NoStart);
    const float extents[3] = {NavMesh::kSearchAcross, NavMesh::kSearchUpDown, NavMesh::kSearchAcross};
    dtPolyRef endRef = 0;
    float end[3];
    if (dtStatusFailed(query->findNearestPoly(&a.destination_.x, extents, filter, &endRef, end)) || !endRef)
        return fail(NavPathStatus::NoEnd);
    dtPolyRef path[kMaxRoutePolys];
    int count = 0;
    const dtStatus status = query->findPath(startRef, endRef, ag->npos, end, filter, path, &count, kMaxRoutePolys);
    // Detour answers an unreachable goal with a path to the nearest point it
    // can reach; that is no path here: a walker never heads for a wall.
    if (dtStatusFailed(status) || count == 0 || dtStatusDetail(status, DT_PARTIAL_RESULT) || path[count - 1] != endRef)
        return fail(NavPathStatus::Partial);

    ag->corridor.reset(startRef, ag->npos);
    ag->corridor.setCorridor(end, path, count);
    ag->targetRef = endRef;
    dtVcopy(ag->targetPos, end);
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    ag->targetPathqRef = DT_PATHQ_INVALID;
    ag->targetReplan = false;
    ag->targetReplanTime = 0;
    ag->partial = false;
    a.goal_ = toVec(end);
    a.hasPath_ = true;
    a.status_ = NavPathStatus::Complete;
}

void NavigationWorld::replanAll() {
    // Every polygon under a carve is new: put each walker on the mesh again
    // where it stands and plan its walk afresh.
    for (NavAgent* a : agents_) {
        unplace(*a);
        place(*a);
    }
}

float NavigationWorld::remaining(const NavAgent& a) const {
    if (!a.hasPath_) return 0.f;
    // Every change to what the answer is made of (the agent's place, path,
    // goal and arrival, the crowd's step, the mesh) moves the crowd state on.
    if (a.remainingAt_ == crowdState_) return a.remainingKept_;
    a.remainingKept_ = measureRemaining(a);
    a.remainingAt_ = crowdState_;
    return a.remainingKept_;
}

float NavigationWorld::measureRemaining(const NavAgent& a) const {
    if (a.arrived_ || !crowd_ || a.crowdIndex_ < 0) return flatDistance(a.written_, a.goal_);
    dtCrowdAgent* ag = crowd_->getEditableAgent(a.crowdIndex_);
    // While the agent crosses a link the corridor already stands at its far end.
    const Vec3 corridorAt = toVec(ag->corridor.getPos());
    float d = flatDistance(a.written_, corridorAt);
    float verts[kMaxRouteCorners * 3];
    unsigned char flags[kMaxRouteCorners];
    dtPolyRef polys[kMaxRouteCorners];
    const int n = ag->corridor.findCorners(verts, flags, polys, kMaxRouteCorners, mesh_->detourQuery(), crowd_->getFilter(0));
    Vec3 previous = corridorAt;
    for (int i = 0; i < n; ++i) {
        const Vec3 corner = toVec(&verts[i * 3]);
        d += flatDistance(previous, corner);
        previous = corner;
    }
    if (n == 0 || !(flags[n - 1] & DT_STRAIGHTPATH_END)) d += flatDistance(previous, a.goal_);
    return d;
}

void NavigationWorld::fixedStep(double dt) {
    if (!crowd_ || agents_.empty()) return;
    const std::uint64_t stamp = planStamp();
    for (NavAgent* a : agents_) {
        if (a->crowdIndex_ < 0) {
            place(*a);
            continue;
        }
        const Vec3 feet = a->transform().position() - Vec3(0, a->baseOffset, 0);
        if (glm::distance(feet, a->written_) > kMovedAway) {
            unplace(*a);
            place(*a);
            continue;
        }
        dtCrowdAgent* ag = crowd_->getEditableAgent(a->crowdIndex_);
        if (a->wantsPath_ && a->plannedFor_ != stamp && ag->state != DT_CROWDAGENT_STATE_OFFMESH) plan(*a);
        // One standing with nowhere to go (no request, no speed wanted, still)
        // has nothing to avoid: its safe velocity is zero either way, so the
        // crowd is spared sampling for it (most of the people at the stops).
        const bool atRest = ag->targetState == DT_CROWDAGENT_TARGET_NONE && ag->desiredSpeed == 0.f &&
                            dtVlenSqr(ag->dvel) == 0.f && dtVlenSqr(ag->vel) == 0.f;
        const dtCrowdAgentParams params = paramsOf(*a, atRest || (a->hasPath_ && remaining(*a) < kAvoidUntil));
        if (!sameParams(params, ag->params)) {
            touched();
            crowd_->updateAgentParameters(a->crowdIndex_, &params);
        }
    }

    const float step = static_cast<float>(dt);
    crowd_->update(step, nullptr);
    touched();

    for (NavAgent* a : agents_) {
        if (a->crowdIndex_ < 0) continue;
        const dtCrowdAgent* ag = crowd_->getAgent(a->crowdIndex_);
        const Vec3 at = toVec(ag->npos);
        Transform& t = a->transform();
        if (at != a->written_) {
            t.setPosition(at + Vec3(0, a->baseOffset, 0));
            a->written_ = at;
        }
        const Vec3 heading(ag->vel[0], 0, ag->vel[2]);
        const float pace = glm::length(heading);
        if (a->updateRotation && pace > 0.05f)
            t.setRotation(rotateTowards(t.rotation(), lookRotation(heading / pace), std::max(a->angularSpeed, 0.f) * step));
        // It stops a little inside its stopping distance, and walks back once
        // jostled out of it, so it is never left standing just outside.
        const float stopAt = std::max(a->stoppingDistance - kStopMargin, kArrivedWithin);
        if (a->arrived_ && remaining(*a) > std::max(a->stoppingDistance, stopAt + kStopMargin)) {
            plan(*a);
            continue;
        }
        if (a->hasPath_ && !a->arrived_ && ag->state != DT_CROWDAGENT_STATE_OFFMESH && remaining(*a) <= stopAt) {
            a->arrived_ = true;
            touched();
            crowd_->resetMoveTarget(a->crowdIndex_);
            // It stops where it is, as a walker does, rather than coasting on.
            dtCrowdAgent* stopping = crowd_->getEditableAgent(a->crowdIndex_);
            dtVset(stopping->vel, 0, 0, 0);
            dtVset(stopping->dvel, 0, 0, 0);
            dtVset(stopping->nvel, 0, 0, 0);
        }
    }
}

}  // namespace kb
