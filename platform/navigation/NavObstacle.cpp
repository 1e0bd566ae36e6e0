/*
 * Cuts an object's box out of the shared walking mesh and heals it again. place() works out the
 * cut from the present pose, hands it to NavigationWorld and keeps the returned id, the mesh
 * generation and the pose. Each fixed update measures the drift from that pose and lifts the cut
 * once past a tolerance. A zero carve_ means nothing is placed, so lifting twice does nothing.
 */
#include "platform/navigation/NavObstacle.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/navigation/NavigationWorld.h"

namespace kb {

const OperationTable& NavObstacle::operations() const {
    static const OperationTable table = OperationTable::of<NavObstacle>({
        {"Place", &NavObstacle::place},
        {"Lift", &NavObstacle::lift},
    });
    return table;
}

NavCarve NavObstacle::carveAtPose() const {
    const Transform& t = transform();
    NavCarve carve;
    const Vec3 h = size * 0.5f;
    const float cx = h.x + std::max(margin, 0.f), cz = h.z + std::max(margin, 0.f);
    for (const Vec3 corner : {Vec3(-cx, 0, -cz), Vec3(cx, 0, -cz), Vec3(cx, 0, cz), Vec3(-cx, 0, cz)})
        carve.footprint.push_back(t.transformPoint(centre + corner));
    // The cut reaches from well below the ground up to just under the floor
    // (or the whole box without one), so the floor stays walkable.
    const float base = t.transformPoint(centre - Vec3(0, h.y, 0)).y;
    carve.bottom = base - 2.f;
    carve.top = hasFloor ? t.transformPoint(Vec3(0, floorHeight, 0)).y - 0.1f : base + size.y;
    if (hasFloor) {
        // The margin is left out here: with size.x 2, the floor reaches 0.9 from the centre but
        // the cut 1.5. Walls thicker than the half-size shrink the floor to nothing instead of
        // flipping it.
        const float x = std::max(h.x - wallThickness, 0.f), z = std::max(h.z - wallThickness, 0.f);
        auto at = [&](float px, float pz) { return t.transformPoint(Vec3(centre.x + px, floorHeight, centre.z + pz)); };
        carve.floor.addQuad(at(-x, -z), at(-x, z), at(x, z), at(x, -z));
    }
    for (const NavDoorway& d : doorways) carve.links.push_back({t.transformPoint(d.outside), t.transformPoint(d.inside)});
    return carve;
}

void NavObstacle::place() {
    // Only one id is kept, so the old cut must go before it is overwritten.
    lift();
    auto& world = runtime().get<NavigationWorld>();
    if (!world.mesh()) {
        logInfo("NavObstacle on '" + gameObject().name() + "': the scene has no walking mesh to cut");
        return;
    }
    carve_ = world.addCarve(carveAtPose());
    generation_ = world.meshGeneration();
    placedAt_ = transform().position();
    placedRotation_ = transform().rotation();
}

void NavObstacle::lift() {
    if (!carve_) return;
    if (auto* world = runtime().tryGet<NavigationWorld>()) world->removeCarve(generation_, carve_);
    carve_ = 0;
}

void NavObstacle::onFixedUpdate() {
    if (!carve_) return;
    const Transform& t = transform();
    const Quat change = glm::normalize(glm::inverse(placedRotation_) * t.rotation());
    // w is the cosine of half the angle; fabs because q and -q are the same turn, min because
    // rounding above 1 would make acos NaN. 0.9997 gives about 2.8 degrees.
    const float turned = 2.f * std::acos(std::min(std::fabs(change.w), 1.f)) * kRadToDeg;
    if (glm::distance(t.position(), placedAt_) > moveTolerance || turned > turnTolerance) lift();
}

void NavObstacle::onDisable() { lift(); }

}  // namespace kb
