#pragma once
// A walking agent: each physics step it walks straight toward its destination
// at its speed, turning to face the way, and keeps its feet on the ground
// (a short downward line cast against solid colliders; with nothing below it
// keeps its height). It stops within its stopping distance.

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/physics/RaycastHit.h"

namespace kb {

class NavAgent : public Component {
    KB_COMPONENT(NavAgent)
public:
    float speed = 3.5f;            ///< metres per second
    float angularSpeed = 120.f;    ///< degrees per second while turning to face the way
    float stoppingDistance = 0.f;  ///< the agent stops once this close (on the ground plane)
    bool updateRotation = true;    ///< whether the agent turns its object
    float baseOffset = 0.f;        ///< the object's origin stands this far above the ground
    float stepHeight = 0.5f;       ///< ground up to this far above the feet is stepped onto
    float maxDrop = 2.f;           ///< ground is looked for this far below the feet
    int groundLayers = kAllLayers; ///< layers that count as ground

    /// Sets where to walk (every frame if the target moves). A point that is
    /// not a number is refused with a log line.
    void setDestination(const Vec3& destination);
    const Vec3& destination() const { return destination_; }
    /// True once a destination is set, until resetPath().
    bool hasPath() const { return hasPath_; }
    /// Distance left to the destination on the ground plane; 0 without a path.
    float remainingDistance() const;
    void resetPath() { hasPath_ = false; }

    bool isStopped() const { return stopped_; }
    void setStopped(bool stopped) { stopped_ = stopped; }
    /// Holds the agent where it is (the path stays).
    void stop() { stopped_ = true; }
    void resume() { stopped_ = false; }

protected:
    void onFixedUpdate() override;

private:
    void keepOnGround(Vec3& position);

    Vec3 destination_{0};
    bool hasPath_ = false;
    bool stopped_ = false;
};

}  // namespace kb
