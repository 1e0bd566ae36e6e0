#pragma once
// A walking agent on the scene's walking mesh (NavigationWorld): a
// destination set on it is planned in full over the mesh, and each physics
// step the crowd walks the agent along its path, steering round the other
// agents, and turns it to face the way. A goal the mesh cannot reach from
// where the agent stands is no path at all (never the nearest reachable
// point), logged once per goal. It stops within its stopping distance.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/navigation/NavMesh.h"

namespace kb {

class NavigationWorld;

class NavAgent : public Component {
    KB_COMPONENT(NavAgent)
public:
    float speed = 3.5f;            ///< metres per second
    float angularSpeed = 120.f;    ///< degrees per second while turning to face the way
    float stoppingDistance = 0.f;  ///< the agent stops once this close (along its path)
    bool updateRotation = true;    ///< whether the agent turns its object
    float baseOffset = 0.f;        ///< the object's origin stands this far above the mesh
    float radius = 0.3f;           ///< other agents keep this far away
    float height = 1.8f;
    float acceleration = 8.f;      ///< metres per second squared

    /// Sets where to walk (every frame if the target moves: only a move of
    /// more than a few centimetres plans again). A point that is not a
    /// number is refused with a log line.
    void setDestination(const Vec3& destination);
    const Vec3& destination() const { return destination_; }
    /// True while the agent has a complete path to its destination.
    bool hasPath() const { return hasPath_; }
    /// How the last plan ended.
    NavPathStatus pathStatus() const { return status_; }
    /// Distance left along the path to its end, on the ground plane; 0 without a path.
    float remainingDistance() const;
    /// Drops the path; the agent stands.
    void resetPath();
    /// True while the agent stands on the walking mesh.
    bool isOnMesh() const { return crowdIndex_ >= 0; }

    bool isStopped() const { return stopped_; }
    void setStopped(bool stopped) { stopped_ = stopped; }
    /// Holds the agent where it is (the path stays).
    void stop() { stopped_ = true; }
    void resume() { stopped_ = false; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class NavigationWorld;

    Vec3 destination_{0};
    bool wantsPath_ = false;       // a destination is set and not reset
    bool hasPath_ = false;
    bool arrived_ = false;
    NavPathStatus status_ = NavPathStatus::NoStart;
    Vec3 goal_{0};                 // the destination's point on the mesh
    Vec3 plannedTo_{0};            // the destination the last plan was made for
    std::uint64_t plannedFor_ = ~0ull;  // mesh version the plan was made on
    int crowdIndex_ = -1;
    Vec3 written_{0};              // where the crowd last put the object
    bool notOnMeshLogged_ = false;
    bool stopped_ = false;
    // The last remaining distance measured and the crowd state it was measured
    // in (asked by the walker's game code every frame and by the crowd each step).
    mutable float remainingKept_ = 0.f;
    mutable std::uint64_t remainingAt_ = 0;
};

}  // namespace kb
