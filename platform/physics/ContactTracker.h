#pragma once
// Contact events as differences of pair sets: the collider pairs touching in
// this step against those of the last step give enter (new), stay (both) and
// exit (gone). Pairs are held by handles and ids, so a collider that left the
// world (disabled, deactivated, destroyed) or a component destroyed during
// delivery is skipped instead of reached. Engine-internal.

#include <cstdint>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/math/Math.h"
#include "platform/physics/Collision.h"

namespace kb {
class Collider;
class Rigidbody;
}  // namespace kb

namespace kb::detail {

/// A pair of colliders touching in this step, ordered so that idA < idB.
struct ContactSample {
    std::uint64_t idA = 0, idB = 0;
    Collider* a = nullptr;  // valid during the step
    Collider* b = nullptr;
    Rigidbody* bodyA = nullptr;  // attached bodies; nullptr for static colliders
    Rigidbody* bodyB = nullptr;
    bool trigger = false;
    std::vector<ContactPoint> points;  // as A sees them: normals point from B toward A
    Vec3 velocityA{0}, velocityB{0};   // before the step
};

class ContactTracker {
public:
    /// Compares this step's pairs with the last step's and delivers the
    /// events: every exit, then every enter, then every stay; each event to
    /// side A's receivers, then side B's.
    void update(std::vector<ContactSample>& current);
    /// Ends every pair of a collider without events (it left the world).
    void forget(std::uint64_t colliderId);
    void clear() { previous_.clear(); }
    size_t pairCount() const { return previous_.size(); }

private:
    struct Pair {
        std::uint64_t idA = 0, idB = 0;
        bool trigger = false;
        Handle<Collider> a, b;
        Handle<Rigidbody> bodyA, bodyB;
    };
    enum class Phase { Enter, Stay, Exit };
    struct Event {
        Phase phase;
        size_t index;    // into current (enter, stay) or the old pairs (exit)
    };

    void deliver(Phase phase, const Pair& pair, const ContactSample* sample);

    std::vector<Pair> previous_;  // sorted by (idA, idB)
    std::vector<Pair> oldPairs_;  // scratch: last step's set during update
    std::vector<Event> events_;   // scratch
};

}  // namespace kb::detail
