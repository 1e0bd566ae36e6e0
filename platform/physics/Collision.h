#pragma once
// What contact callbacks receive about the other side of a contact.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/math/Math.h"

namespace kb {

class Collider;
class GameObject;
class Rigidbody;

/// One point where two colliders touch.
struct ContactPoint {
    Vec3 point{0};         ///< world position, midway between the two surfaces
    Vec3 normal{0, 1, 0};  ///< unit normal pointing from the other collider toward this one
    float separation = 0;  ///< distance along the normal; negative while the two overlap
};

/// A collision as one side sees it, passed to onCollisionEnter/Stay/Exit.
/// The handles stay valid for the whole callback; keep them, not references,
/// if the other side is needed later.
struct Collision {
    Handle<Collider> collider;      ///< the other collider
    Handle<GameObject> gameObject;  ///< the other collider's object
    Handle<Rigidbody> rigidbody;    ///< the other collider's body (empty for a static collider)
    std::string tag;                ///< the other collider's object's tag
    /// Where the two touch this step (empty on exit).
    std::vector<ContactPoint> contacts;
    /// Velocity of the other body minus this body's, as they met (before the step resolved it).
    Vec3 relativeVelocity{0};

    bool compareTag(std::string_view t) const { return tag == t; }
};

}  // namespace kb
