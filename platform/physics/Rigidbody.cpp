/*
 * Holds a body's settings and passes them on to the physics world. Setters with numeric input
 * refuse bad values before storing them, then propertiesChanged reports the change as structural
 * or not; with no world the value is just kept. Velocities and forces skip that route and act on
 * the Bullet body directly, waking it. Enabling registers the body with the world, and disabling
 * or destroying takes it out.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BulletScene.h"
#include "platform/physics/PhysicsWorld.h"

namespace kb {
namespace {

bool finiteVector(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void Rigidbody::setMass(float mass) {
    // Written as a negated comparison so that NaN, for which mass > 0 is false, is refused too;
    // infinity needs the second test.
    if (!(mass > 0) || !std::isfinite(mass)) {
        logWarning("Rigidbody: mass " + std::to_string(mass) + " refused; it must be positive (kept " +
                   std::to_string(mass_) + ")");
        return;
    }
    // An equal mass stops here, sparing a structural change.
    if (mass == mass_) return;
    mass_ = mass;
    propertiesChanged(true);
}

void Rigidbody::setKinematic(bool kinematic) {
    if (kinematic == kinematic_) return;
    kinematic_ = kinematic;
    propertiesChanged(true);
}

void Rigidbody::setDrag(float drag) {
    if (!(drag >= 0) || !std::isfinite(drag)) {
        logWarning("Rigidbody: drag " + std::to_string(drag) + " refused; it must be 0 or more");
        return;
    }
    drag_ = drag;
    propertiesChanged(false);
}

void Rigidbody::setAngularDrag(float drag) {
    if (!(drag >= 0) || !std::isfinite(drag)) {
        logWarning("Rigidbody: angular drag " + std::to_string(drag) + " refused; it must be 0 or more");
        return;
    }
    angularDrag_ = drag;
    propertiesChanged(false);
}

void Rigidbody::setUseGravity(bool use) {
    useGravity_ = use;
    propertiesChanged(false);
}

void Rigidbody::setCentreOfMass(const Vec3& local) {
    if (!finiteVector(local)) {
        logWarning("Rigidbody: centre of mass is not a number; unchanged");
        return;
    }
    centreOfMass_ = local;
    propertiesChanged(true);
}

void Rigidbody::setFreezeRotation(bool x, bool y, bool z) {
    freeze_[0] = x;
    freeze_[1] = y;
    freeze_[2] = z;
    propertiesChanged(false);
}

Vec3 Rigidbody::velocity() const {
    if (kinematic_) return Vec3(0);
    const btRigidBody* b = detail::BulletScene::bulletBody(*this);
    return b ? detail::toKb(b->getLinearVelocity()) : pendingVelocity_;
}

void Rigidbody::setVelocity(const Vec3& v) {
    if (!finiteVector(v)) {
        logWarning("Rigidbody: velocity is not a number; unchanged");
        return;
    }
    // Dropped, not stored, so a velocity set while kinematic does not turn up after a switch to
    // dynamic.
    if (kinematic_) return;
    pendingVelocity_ = v;
    if (btRigidBody* b = detail::BulletScene::bulletBody(*this)) {
        b->setLinearVelocity(detail::toBt(v));
        // Bullet does not move a sleeping body, and setting its velocity does not wake it.
        b->activate(true);
    }
}

Vec3 Rigidbody::angularVelocity() const {
    if (kinematic_) return Vec3(0);
    const btRigidBody* b = detail::BulletScene::bulletBody(*this);
    return b ? detail::toKb(b->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vec3& w) {
    if (!finiteVector(w)) {
        logWarning("Rigidbody: angular velocity is not a number; unchanged");
        return;
    }
    if (kinematic_) return;
    pendingAngularVelocity_ = w;
    if (btRigidBody* b = detail::BulletScene::bulletBody(*this)) {
        b->setAngularVelocity(detail::toBt(w));
        b->activate(true);
    }
}

void Rigidbody::addForce(const Vec3& force, ForceMode mode) {
    if (!finiteVector(force)) {
        logWarning("Rigidbody: force is not a number; ignored");
        return;
    }
    btRigidBody* b = detail::BulletScene::bulletBody(*this);
    // Unlike a velocity, a force given before the Bullet body exists is lost. Bullet's own flag is
    // checked as well because kinematic_ flips at once, while a structural change only marks the
    // record dirty.
    if (kinematic_ || !b || b->isKinematicObject()) return;
    btVector3 f = detail::toBt(force);
    // Bullet divides by mass, so the two modes that ignore mass multiply by it first: with mass 2,
    // a VelocityChange of 3 becomes an impulse of 6 and adds 3 to the velocity.
    switch (mode) {
        case ForceMode::Force: b->applyCentralForce(f); break;
        case ForceMode::Acceleration: b->applyCentralForce(f * mass_); break;
        case ForceMode::Impulse: b->applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: b->applyCentralImpulse(f * mass_); break;
    }
    b->activate(true);
}

void Rigidbody::onEnable() { runtime().get<PhysicsWorld>().addBody(*this); }

void Rigidbody::onDisable() {
    if (world_) world_->removeBody(*this);
}

void Rigidbody::onDestroy() {
    // If onDisable has already run, removeBody has cleared world_ and this does nothing.
    if (world_) world_->removeBody(*this);
}

void Rigidbody::propertiesChanged(bool structural) {
    if (world_) world_->bodyChanged(*this, structural);
}

}  // namespace kb
