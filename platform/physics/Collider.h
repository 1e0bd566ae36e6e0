#pragma once
// Base of every collider: a shape on an object, solid or a trigger volume.
// A collider belongs to the nearest enabled Rigidbody on its object or above
// it; without one it is static. It joins the physics world while it is
// enabled on an active object and leaves when disabled, deactivated or
// destroyed; leaving ends its contacts without exit events.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/physics/ShapeDesc.h"

namespace kb {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct ColliderRecord;
class BulletScene;
}  // namespace detail

class Collider : public Component {
public:
    /// A trigger reports overlaps and never pushes anything.
    bool isTrigger() const { return trigger_; }
    /// Changing the flag ends the collider's current contacts silently.
    void setTrigger(bool trigger);

    /// The nearest enabled Rigidbody on this object or an ancestor, or nullptr.
    Rigidbody* attachedRigidbody() const;

    /// The shape in the object's local frame (before scale).
    virtual ShapeDesc shape() const = 0;

    /// Id of the collider's current stay in the physics world: new each time
    /// it joins, 0 while it is out.
    std::uint64_t registrationId() const { return registrationId_; }

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    /// Subclasses call this after changing their shape's numbers.
    void shapeChanged();

private:
    friend class PhysicsWorld;
    friend class detail::BulletScene;

    bool trigger_ = false;
    PhysicsWorld* world_ = nullptr;            // set while registered
    detail::ColliderRecord* record_ = nullptr;  // the world's data for it
    std::uint64_t registrationId_ = 0;
};

}  // namespace kb
