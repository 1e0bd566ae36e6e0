/*
 * Drives one physics step in a set order, answers line casts and registers the components that
 * take part, leaving the Bullet work to the scene and the touching pairs to the contact tracker. A
 * collider or body is registered while its record_ is set, so adding twice or removing twice does
 * nothing. Changes to a registered component either mark its record dirty, for a later structure
 * sync, or go straight to its body. Steps, line casts and syncTransforms run that sync before they
 * use the scene.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/BulletScene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsStepListener.h"
#include "platform/physics/Rigidbody.h"

namespace kb {
namespace {

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

namespace detail {
BulletScene& bulletSceneOf(PhysicsWorld& world) { return *world.scene_; }
}  // namespace detail

PhysicsWorld::PhysicsWorld(Runtime& runtime)
    : runtime_(runtime),
      scene_(std::make_unique<detail::BulletScene>()),
      contacts_(std::make_unique<detail::ContactTracker>()) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::fixedStep(double dt) {
    scene_->syncStructure();
    scene_->syncTransforms();
    auto listeners = listeners_;  // a listener may leave while the others run
    // The copy keeps the loop valid when a callback changes listeners_; the search in the live
    // list skips a listener that an earlier callback removed, so its pointer is not called after
    // it has left.
    for (PhysicsStepListener* l : listeners)
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end())
            l->beforePhysicsStep(static_cast<float>(dt));
    scene_->step(static_cast<float>(dt));
    // Counted before afterPhysicsStep, so stepCount() read there already includes this step: 1
    // during the first.
    ++steps_;
    scene_->writeBack();
    // Copied afresh, so a listener added during beforePhysicsStep gets afterPhysicsStep in this
    // same step, without a matching before call.
    listeners = listeners_;
    for (PhysicsStepListener* l : listeners)
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end())
            l->afterPhysicsStep(static_cast<float>(dt));
    std::vector<detail::ContactSample> samples;
    scene_->collectContacts(samples);
    contacts_->update(samples);
}

Vec3 PhysicsWorld::gravity() const { return detail::toKb(scene_->world().getGravity()); }

void PhysicsWorld::setGravity(const Vec3& g) {
    if (!finite(g)) {
        logWarning("PhysicsWorld.setGravity: gravity is not a number; unchanged");
        return;
    }
    scene_->world().setGravity(detail::toBt(g));
}

bool PhysicsWorld::lineCast(const Vec3& from, const Vec3& to, int layerMask, RaycastHit& hit, TriggerQuery triggers) {
    LineCastOptions o;
    o.layerMask = layerMask;
    o.triggers = triggers;
    return lineCast(from, to, o, hit);
}

bool PhysicsWorld::lineCast(const Vec3& from, const Vec3& to, const LineCastOptions& options, RaycastHit& hit) {
    if (!finite(from) || !finite(to)) {
        logWarning("PhysicsWorld.lineCast: an end point is not a number; nothing hit");
        return false;
    }
    // Ends this close together give no usable direction; hit is left untouched.
    if (glm::length(to - from) < 1e-6f) return false;
    scene_->syncStructure(false);
    return scene_->rayCast(from, to, options, hit);
}

void PhysicsWorld::syncTransforms() {
    scene_->syncStructure();
    scene_->syncTransforms();
}

void PhysicsWorld::addStepListener(PhysicsStepListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end()) listeners_.push_back(&listener);
}

void PhysicsWorld::removeStepListener(PhysicsStepListener& listener) { std::erase(listeners_, &listener); }

// ---------------------------------------------------------------------------
// Registration, called by the components

void PhysicsWorld::addCollider(Collider& c) {
    if (c.record_) return;
    // Bodies draw from the same counter. The increment comes first, so ids start at 1 and the 0
    // set on removal never names a registered collider.
    c.registrationId_ = ++lastId_;
    c.world_ = this;
    c.record_ = &scene_->addCollider(c, c.registrationId_);
}

void PhysicsWorld::removeCollider(Collider& c) {
    if (!c.record_) return;
    contacts_->forget(c.registrationId_);  // leaving ends contacts without exit events
    scene_->removeCollider(*c.record_);
    c.record_ = nullptr;
    c.world_ = nullptr;
    // Cleared last, since forget() above needs the old id.
    c.registrationId_ = 0;
}

void PhysicsWorld::colliderChanged(Collider& c, bool endContacts) {
    if (!c.record_) return;
    if (endContacts) contacts_->forget(c.registrationId_);
    scene_->markDirty(*c.record_);
}

void PhysicsWorld::addBody(Rigidbody& b) {
    if (b.record_) return;
    b.world_ = this;
    b.record_ = &scene_->addBody(b, ++lastId_);
}

void PhysicsWorld::removeBody(Rigidbody& b) {
    if (!b.record_) return;
    scene_->removeBody(*b.record_);
    b.record_ = nullptr;
    b.world_ = nullptr;
}

void PhysicsWorld::bodyChanged(Rigidbody& b, bool structural) {
    if (!b.record_) return;
    // For a body that is not in the world, even a drag change, which is not structural, takes the
    // dirty route.
    if (structural || !b.record_->inWorld)
        scene_->markDirty(*b.record_);
    else
        scene_->applyMotionProperties(*b.record_);
}

}  // namespace kb
