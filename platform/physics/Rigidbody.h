#pragma once
// A rigid body: makes its object (and the colliders on it and below it) move
// under gravity, forces and contacts, or, when kinematic, follow its
// transform and push without being pushed.
//
// Game code may move the object's transform at any time: a kinematic body
// follows on the next step, a dynamic body is teleported there (keeping its
// velocity). Dynamic bodies write their pose back to the transform after
// every step.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace kb {

class PhysicsWorld;
namespace detail {
struct BodyRecord;
class BulletScene;
}  // namespace detail

/// How addForce interprets its vector.
enum class ForceMode {
    Force,           ///< newtons, over the step
    Impulse,         ///< newton-seconds, at once
    Acceleration,    ///< metres per second squared, over the step, whatever the mass
    VelocityChange,  ///< metres per second, at once, whatever the mass
};

class Rigidbody : public Component {
    KB_COMPONENT(Rigidbody)
public:
    Rigidbody() = default;
    explicit Rigidbody(float mass) { setMass(mass); }

    /// Kilograms; a value that is not positive and finite is refused with a log line.
    float mass() const { return mass_; }
    void setMass(float mass);

    /// A kinematic body holds still (or follows its transform), ignores
    /// gravity and forces, and keeps its trigger contacts across the switch.
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);

    /// Linear drag: each step the velocity is multiplied by 1 / (1 + drag * dt).
    float drag() const { return drag_; }
    void setDrag(float drag);
    /// The same rule for the spin.
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);

    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);

    /// Metres per second, world frame (zero for a kinematic body).
    Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    /// Radians per second about world axes.
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& w);

    /// Centre of mass in the object's local frame.
    const Vec3& centreOfMass() const { return centreOfMass_; }
    void setCentreOfMass(const Vec3& local);

    /// Stops the body turning about the given world axes.
    void setFreezeRotation(bool x, bool y, bool z);
    /// Stops all turning (or allows it again).
    void setFreezeRotation(bool all) { setFreezeRotation(all, all, all); }
    bool freezeRotationX() const { return freeze_[0]; }
    bool freezeRotationY() const { return freeze_[1]; }
    bool freezeRotationZ() const { return freeze_[2]; }

    /// Pushes the body through its centre of mass (dynamic bodies only).
    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;
    friend class detail::BulletScene;

    void propertiesChanged(bool structural);

    float mass_ = 1.f;
    bool kinematic_ = false;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    Vec3 centreOfMass_{0};
    bool freeze_[3] = {false, false, false};
    // Velocity set before the body is in the world (applied when it joins).
    Vec3 pendingVelocity_{0};
    Vec3 pendingAngularVelocity_{0};

    PhysicsWorld* world_ = nullptr;
    detail::BodyRecord* record_ = nullptr;
};

}  // namespace kb
