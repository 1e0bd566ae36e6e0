#pragma once
// A box that walkers cannot cross, cut into the walking mesh at its object's
// pose when place() is called (a bus when its parking completes), with an
// optional floor inside it and doorways: straight links from the ground
// outside to the floor inside, the only ways in and out. It lifts itself
// (the mesh heals) once its object has moved or turned away from where it
// was placed, and when it is disabled.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/navigation/NavGeometry.h"

namespace kb {

/// A way through an obstacle's wall, in the object's own frame.
struct NavDoorway {
    Vec3 outside{0};  ///< on the ground beside the door
    Vec3 inside{0};   ///< on the floor inside
};

class NavObstacle : public Component {
    KB_COMPONENT(NavObstacle)
public:
    Vec3 centre{0};             ///< the box's centre in the object's frame
    Vec3 size{1};               ///< its extent (x across, y up, z along)
    bool hasFloor = false;      ///< walkable inside, at floorHeight
    float floorHeight = 0.f;    ///< object-frame height of the floor
    float wallThickness = 0.1f; ///< the floor keeps this far inside the box's sides
    /// The cut reaches this far beyond the box, so no sliver of ground is left
    /// between it and a kerb (walkers would squeeze along it).
    float margin = 0.5f;
    std::vector<NavDoorway> doorways;
    float moveTolerance = 0.25f;  ///< metres the object may move before the cut lifts
    float turnTolerance = 3.f;    ///< degrees it may turn

    /// Cuts the box into the mesh where the object stands now (again, if placed).
    void place();
    /// Heals the mesh.
    void lift();
    bool placed() const { return carve_ != 0; }

    /// The cut for the object's present pose, in world space.
    NavCarve carveAtPose() const;

    const OperationTable& operations() const override;

protected:
    void onFixedUpdate() override;
    void onDisable() override;

private:
    int carve_ = 0;
    std::uint64_t generation_ = 0;
    Vec3 placedAt_{0};
    Quat placedRotation_{1, 0, 0, 0};
};

}  // namespace kb
