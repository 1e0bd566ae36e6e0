#pragma once
// The physics world: a Bullet dynamics world behind the engine's own types.
//
// One fixed step (fixedStep, every 0.02 s of game time, after every
// component's onFixedUpdate):
//   1. structure: colliders and bodies that joined, left or changed are
//      (re)built; a collider belongs to the nearest enabled Rigidbody above it
//   2. transforms in: static colliders, triggers and kinematic bodies take their
//      objects' poses; a dynamic body whose transform game code moved is teleported
//   3. step listeners' beforePhysicsStep (vehicles hand over their inputs)
//   4. Bullet steps once, exactly dt, gravity (0, -9.81, 0)
//   5. transforms out: dynamic bodies write their poses back
//   6. step listeners' afterPhysicsStep (vehicles place their wheels)
//   7. contacts: the touching collider pairs of this step against the last
//      step's give enter, stay and exit events, delivered through handles
//
// Line casts see the world as of the last step, plus colliders that joined
// since (syncTransforms brings every moved transform in at once).

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Subsystem.h"
#include "platform/math/Math.h"
#include "platform/physics/RaycastHit.h"

namespace kb {

class Collider;
class PhysicsStepListener;
class PhysicsWorld;
class Rigidbody;
class Runtime;
namespace detail {
class BulletScene;
class ContactTracker;
BulletScene& bulletSceneOf(PhysicsWorld& world);
}  // namespace detail

class PhysicsWorld : public Subsystem {
public:
    static constexpr float kDefaultGravity = -9.81f;

    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void fixedStep(double dt) override;

    Vec3 gravity() const;
    void setGravity(const Vec3& g);

    /// The first collider between from and to whose object's layer is in
    /// layerMask (bit n for layer n). Triggers are skipped unless asked for.
    bool lineCast(const Vec3& from, const Vec3& to, int layerMask, RaycastHit& hit,
                  TriggerQuery triggers = TriggerQuery::Ignore);
    /// Against every layer.
    bool lineCast(const Vec3& from, const Vec3& to, RaycastHit& hit) { return lineCast(from, to, kAllLayers, hit); }
    bool lineCast(const Vec3& from, const Vec3& to, const LineCastOptions& options, RaycastHit& hit);

    /// Brings every moved transform into Bullet now (steps do this themselves).
    void syncTransforms();

    /// Physics steps taken so far.
    std::int64_t stepCount() const { return steps_; }

    /// Listeners are called around each step in the order they were added.
    void addStepListener(PhysicsStepListener& listener);
    void removeStepListener(PhysicsStepListener& listener);

    Runtime& runtime() const { return runtime_; }

private:
    friend class Collider;
    friend class Rigidbody;
    friend detail::BulletScene& detail::bulletSceneOf(PhysicsWorld& world);

    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void colliderChanged(Collider& c, bool endContacts);
    void addBody(Rigidbody& b);
    void removeBody(Rigidbody& b);
    void bodyChanged(Rigidbody& b, bool structural);

    Runtime& runtime_;
    std::unique_ptr<detail::BulletScene> scene_;
    std::unique_ptr<detail::ContactTracker> contacts_;
    std::vector<PhysicsStepListener*> listeners_;
    std::int64_t steps_ = 0;
    // Registration ids are never reused, so a pair recorded under an old id
    // can never be mistaken for a collider that joined again.
    std::uint64_t lastId_ = 0;
};

}  // namespace kb
