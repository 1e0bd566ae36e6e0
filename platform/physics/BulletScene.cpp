/*
 * Mirrors the engine's colliders and rigid bodies into a Bullet world, steps it, and reads poses,
 * contacts and ray hits back. A collider becomes either an object of its own (static scenery,
 * triggers) or a child shape in the compound of the nearest body above it. Changes from game code
 * just set dirty flags; syncStructure later tears down and rebuilds what is marked, colliders
 * before bodies, and syncTransforms then carries moved poses into Bullet. After step, writeBack
 * copies dynamic bodies' poses to their transforms and collectContacts turns Bullet's manifolds
 * into samples ordered by collider id. Bullet's objects lead back to the records through their
 * user index and user pointer, which the pair filter, the contacts and the ray test all depend on.
 */
#include "platform/physics/BulletScene.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace kb::detail {
namespace {

// Points beyond this are dropped from a sample; the sample itself stays, so a pair with twenty
// touching points still reports as touching, with eight of them.
constexpr size_t kMaxPointsPerPair = 8;

// The user index says which record type the user pointer holds, so both must be set together
// before the object enters the world; a wrong index would cast the pointer to the wrong type.
ObjectRole roleOf(const btCollisionObject* o) { return static_cast<ObjectRole>(o->getUserIndex()); }

// Pairs that the groups allow, except two parts of the same body.
struct SameBodyFilter : btOverlapFilterCallback {
    // Both sides must accept each other, so a bit missing from either mask refuses the pair. Two
    // objects without a body pass the second test, since null means static rather than "the same
    // body"; a body and its own trigger resolve to one record and are refused.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const auto* b0 = bodyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const auto* b1 = bodyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        return !b0 || b0 != b1;
    }
    // Bullet may ask this while an object is still being added, which is why build sets the
    // collider record's body before it calls addCollisionObject.
    static const BodyRecord* bodyOf(const btCollisionObject* o) {
        switch (roleOf(o)) {
            case ObjectRole::Body: return static_cast<const BodyRecord*>(o->getUserPointer());
            case ObjectRole::Collider: return static_cast<const ColliderRecord*>(o->getUserPointer())->body;
            case ObjectRole::None: break;
        }
        return nullptr;
    }
};

// Bullet damps as v *= (1 - d)^dt; the engine's rule is v *= 1 / (1 + drag * dt)
// per fixed step. Equal for the fixed step when (1 - d)^dt = 1 / (1 + drag * dt).
float dampingFor(float drag) {
    // Solved for d, the rule gives d = 1 - (1 + drag * dt)^(-1 / dt). If dt were 0.02 and drag 1,
    // d = 1 - 1.02^-50, about 0.628, and one step multiplies the velocity by 0.372^0.02, about
    // 0.980, which is 1 / 1.02. The sum is done in double because the exponent is large.
    const double dt = Time::kFixedDeltaTime;
    // Written as a negation so that NaN is caught along with zero and negative drag.
    if (!(drag > 0)) return 0.f;
    double d = 1.0 - std::pow(1.0 + drag * dt, -1.0 / dt);
    return static_cast<float>(std::clamp(d, 0.0, 1.0));
}

// False for NaN and infinity. Callers put a zero vector in place of such a centre, as one bad
// number in a pose would spread through the simulation.
bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Pose of t in the frame of its ancestor, from local values only (so that it
// does not jitter with the ancestor's world pose).
void poseInAncestor(const Transform& t, const Transform& ancestor, Vec3& p, Quat& q) {
    // Climbs from t towards the ancestor, applying scale, then rotation, then offset at each
    // level. A point at local (1, 0, 0) under a parent at (0, 3, 0) with scale 2 ends at (2, 3,
    // 0). The ancestor's own scale is left out, and childPoseOf multiplies it in. When t is the
    // ancestor the loop does not run and the pose is the identity.
    p = Vec3(0);
    q = Quat(1, 0, 0, 0);
    for (const Transform* x = &t; x && x != &ancestor; x = x->parent()) {
        p = x->localPosition() + x->localRotation() * (x->localScale() * p);
        q = x->localRotation() * q;
    }
}

// A dynamics world whose per-step loops pass over the sleeping static scenery.
//
// Bullet visits every collision object three times a step: to refresh the
// bounding boxes of active objects, to save kinematic bodies' states, and
// for the island bookkeeping, which rewrites three fields (island tag,
// companion id, hit fraction) of every static object to the same values. The
// city's static colliders are asleep for good (built asleep; Bullet only
// wakes a static object when forced, and this engine never forces one) and
// keep those three values, so the loops do nothing to them. This world runs
// the same loops over the other objects only, in Bullet's own array order,
// and gives each static one the values once when the list is remade.
class SteppedWorld : public btDiscreteDynamicsWorld {
public:
    // Bullet's constructor has already made its own island manager. It is destroyed by hand and
    // replaced through the same aligned allocator, because Bullet's destructor will call the
    // destructor and btAlignedFree on whatever the pointer holds. Islands just stores the
    // reference to this world, which is still being constructed here.
    SteppedWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                 btCollisionConfiguration* config)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
        m_islandManager->~btSimulationIslandManager();
        btAlignedFree(m_islandManager);
        m_islandManager = new (btAlignedAlloc(sizeof(Islands), 16)) Islands(*this);
    }

    void addCollisionObject(btCollisionObject* o, int group, int mask) override {
        // Bullet looks for the pairs a new object makes at once. A static
        // one pairs only with bodies and their triggers: while the world
        // holds none, that search (over the whole tree, for each of the
        // city's colliders) can find nothing, and is left out.
        const bool isStatic = staticEntry(group, *o);
        // The cast relies on BulletScene building this world on a btDbvtBroadphase.
        auto* tree = static_cast<btDbvtBroadphase*>(getBroadphase());
        const bool deferred = tree->m_deferedcollide;
        // The flag makes the tree skip the pair search for the new proxy. It is put back straight
        // after the add, so later objects are searched for as before. The first moving object is
        // not static and so does its own search, which finds the scenery added before it.
        if (isStatic && movingObjects_ == 0) tree->m_deferedcollide = true;
        btDiscreteDynamicsWorld::addCollisionObject(o, group, mask);
        tree->m_deferedcollide = deferred;
        if (!isStatic) ++movingObjects_;
        listDirty_ = true;
    }
    // Bullet's addRigidBody calls the virtual addCollisionObject, so the body is counted in
    // movingObjects_ there and must not be counted again here.
    void addRigidBody(btRigidBody* body) override {
        btDiscreteDynamicsWorld::addRigidBody(body);
        listDirty_ = true;
    }
    void addRigidBody(btRigidBody* body, int group, int mask) override {
        btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
        listDirty_ = true;
    }
    void removeCollisionObject(btCollisionObject* o) override {
        if (!btRigidBody::upcast(o)) leaving(*o);  // Bullet takes bodies out through removeRigidBody
        btDiscreteDynamicsWorld::removeCollisionObject(o);
        listDirty_ = true;  // removal also moves the last object into the gap
    }
    void removeRigidBody(btRigidBody* body) override {
        // Must come before Bullet's removal, which destroys the broadphase proxy whose filter
        // group leaving reads.
        leaving(*body);
        btDiscreteDynamicsWorld::removeRigidBody(body);
        listDirty_ = true;
    }

    void updateAabbs() override {
        if (m_forceUpdateAllAabbs) {
            btDiscreteDynamicsWorld::updateAabbs();
            return;
        }
        // Sleeping objects are passed over as well, so code that moves one must call
        // updateSingleAabb itself, as syncTransforms does.
        for (btCollisionObject* o : moving())
            if (o->isActive()) updateSingleAabb(o);
    }

protected:
    void saveKinematicState(btScalar dt) override {
        for (btCollisionObject* o : moving()) {
            btRigidBody* body = btRigidBody::upcast(o);
            if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
                body->saveKinematicState(dt);
        }
    }

private:
    // The same island bookkeeping as Bullet's, over the objects that are not
    // static scenery.
    class Islands : public btSimulationIslandManager {
    public:
        explicit Islands(SteppedWorld& world) : world_(world) {}

        // Numbers the dynamic objects 0 to n-1 as union-find elements, then joins those that
        // touch. For a list of dynamic, kinematic, dynamic the tags given are 0 and 1; the
        // kinematic one takes no number, so it does not tie two islands together.
        void updateActivationState(btCollisionWorld* colWorld, btDispatcher* dispatcher) override {
            int index = 0;
            for (btCollisionObject* o : world_.moving()) {
                if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
                o->setCompanionId(-1);
                o->setHitFraction(btScalar(1.));
            }
            initUnionFind(index);
            findUnions(dispatcher, colWorld);
        }

        // Walks the same list with the same test as updateActivationState, so that index again
        // means the same object. Were the list to change order between the two passes, objects
        // would get the island of another.
        void storeIslandActivationState(btCollisionWorld*) override {
            int index = 0;
            for (btCollisionObject* o : world_.moving()) {
                if (!o->isStaticOrKinematicObject()) {
                    o->setIslandTag(getUnionFind().find(index));
                    // Bullet reuses the size field here to find the object again once the elements
                    // are sorted by island. It indexes the world's full array, so the array index
                    // is stored and not the place in the shorter moving list.
                    getUnionFind().getElement(index).m_sz = o->getWorldArrayIndex();
                    o->setCompanionId(-1);
                    ++index;
                } else {
                    o->setIslandTag(-1);
                    o->setCompanionId(-2);
                }
            }
        }

    private:
        SteppedWorld& world_;
    };

    // Needs both the static group and the static flag. A body's trigger is flagged kinematic and
    // sits in kBodyTrigger, so it counts as moving.
    static bool staticEntry(int group, const btCollisionObject& o) {
        return (group == kStaticSolid || group == kStaticTrigger) && o.isStaticObject();
    }
    // Undoes the count made in addCollisionObject, applying the same test to the group kept in the
    // proxy. An object's group and static flag must therefore stay as they were while it is in the
    // world, or the count drifts and pair searches are left out wrongly.
    void leaving(const btCollisionObject& o) {
        const btBroadphaseProxy* proxy = o.getBroadphaseHandle();
        if (proxy && !staticEntry(proxy->m_collisionFilterGroup, o)) --movingObjects_;
    }

    // Rigid bodies stay in the moving list whatever their state, since the island and kinematic
    // passes work on them.
    static bool sleepingScenery(const btCollisionObject& o) {
        return !(o.getInternalType() & btCollisionObject::CO_RIGID_BODY) && o.isStaticObject() &&
               o.getActivationState() == ISLAND_SLEEPING;
    }

    // Every object but the sleeping static scenery, in the world's array order.
    const std::vector<btCollisionObject*>& moving() {
        // Remade on first use after a change, not at the change itself. build puts a static object
        // to sleep after adding it, so a list made during the add would still take it for a moving
        // one.
        if (listDirty_) {
            listDirty_ = false;
            moving_.clear();
            for (int i = 0; i < m_collisionObjects.size(); ++i) {
                btCollisionObject* o = m_collisionObjects[i];
                if (!sleepingScenery(*o)) {
                    moving_.push_back(o);
                    continue;
                }
                // What Bullet's island pass would leave in them every step.
                o->setIslandTag(-1);
                o->setCompanionId(-2);
                o->setHitFraction(btScalar(1.));
            }
        }
        return moving_;
    }

    // Plain pointers, not owned. They may dangle after a removal until the list is remade, so go
    // through moving() rather than reading this directly.
    std::vector<btCollisionObject*> moving_;
    bool listDirty_ = true;
    int movingObjects_ = 0;  // in the world and not static: bodies and their triggers
};

}  // namespace

// The table must stay symmetric, as the filter asks both sides. Static solids and kinematic solids
// name each other in neither mask, so they form no pair, and two kinematic solids form none
// either. Each known group includes kQuery, which lets rays reach it; an unknown group gets 0 and
// meets nothing.
int collisionMaskOf(int group) {
    switch (group) {
        case kStaticSolid: return kDynamicSolid | kBodyTrigger | kQuery;
        case kStaticTrigger: return kDynamicSolid | kKinematicSolid | kBodyTrigger | kQuery;
        case kDynamicSolid: return kStaticSolid | kStaticTrigger | kDynamicSolid | kKinematicSolid | kBodyTrigger | kQuery;
        case kKinematicSolid: return kStaticTrigger | kDynamicSolid | kBodyTrigger | kQuery;
        case kBodyTrigger: return kStaticSolid | kStaticTrigger | kDynamicSolid | kKinematicSolid | kBodyTrigger | kQuery;
        default: return 0;
    }
}

namespace {

/// Bullet's default pools hold 4,096 contact manifolds and 4,096 pair
/// algorithms up front (about 4 MB); a level has a few dozen touching pairs
/// at a time, and a pool that runs out falls back to the heap.
btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

}  // namespace

// The world keeps raw pointers to the other parts, which must be made before it and outlive it.
// That order is set by the members' declaration order in the class, not by this list.
BulletScene::BulletScene()
    : config_(std::make_unique<btDefaultCollisionConfiguration>(poolSizes())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      filter_(std::make_unique<SameBodyFilter>()),
      world_(std::make_unique<SteppedWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get())) {
    world_->setGravity(btVector3(0, PhysicsWorld::kDefaultGravity, 0));
    // Static objects sleep; their boxes are refreshed only when game code moves them.
    world_->setForceUpdateAllAabbs(false);
    // Set while the world is still empty, because Bullet asks the filter when a pair is formed and
    // does not go back over pairs it already holds.
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
}

// The components can outlive the scene, so their links to it are cleared before the records are
// freed. Tearing down the colliders first takes out the bodies that had solids; the second loop
// removes those still in the world.
BulletScene::~BulletScene() {
    for (auto& r : colliders_) {
        tearDown(*r);
        r->collider->record_ = nullptr;
        r->collider->world_ = nullptr;
        r->collider->registrationId_ = 0;
    }
    for (auto& b : bodies_) {
        if (b->inWorld) world_->removeRigidBody(b->body.get());
        b->rigidbody->record_ = nullptr;
        b->rigidbody->world_ = nullptr;
    }
    colliders_.clear();
    bodies_.clear();
}

// ---------------------------------------------------------------------------
// Registration

ColliderRecord& BulletScene::addCollider(Collider& c, std::uint64_t id) {
    // Nothing reaches Bullet yet: the shape and object are made at the next syncStructure. The
    // record lives behind a unique_ptr, so the returned reference stays good while the vector
    // grows.
    auto r = std::make_unique<ColliderRecord>();
    r->collider = &c;
    r->transform = &c.transform();
    r->id = id;
    colliders_.push_back(std::move(r));
    structureDirty_ = true;
    // Groups hold plain pointers to records, so the grouping is dropped and remade whenever the
    // set of colliders changes.
    groups_.clear();
    regroup_ = true;
    return *colliders_.back();
}

// The reference is dead once this returns. tearDown comes first because it must still reach the
// body's compound and the Bullet object through the record.
void BulletScene::removeCollider(ColliderRecord& r) {
    tearDown(r);
    groups_.clear();  // it may be a member
    regroup_ = true;
    std::erase_if(colliders_, [&](const auto& p) { return p.get() == &r; });
}

void BulletScene::markDirty(ColliderRecord& r) {
    r.dirty = true;
    structureDirty_ = true;
}

BodyRecord& BulletScene::addBody(Rigidbody& rb, std::uint64_t id) {
    auto b = std::make_unique<BodyRecord>();
    b->rigidbody = &rb;
    b->id = id;
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, &emptyShape_, btVector3(0, 0, 0));
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserPointer(b.get());
    b->body->setUserIndex(static_cast<int>(ObjectRole::Body));
    bodies_.push_back(std::move(b));
    structureDirty_ = true;
    // Colliders already registered on or below this object may now belong to the new body. They
    // are looked up at the next sync, as resolveBody finds a body through the component's record_,
    // which is not set in here.
    resolveAll_ = true;
    return *bodies_.back();
}

// tearDown changes the solids list and takes the body out of the world, but leaves colliders_
// itself alone, so the loop's iteration holds.
void BulletScene::removeBody(BodyRecord& b) {
    // Its colliders look for a new home (an outer body, or static) next sync.
    for (auto& r : colliders_)
        if (r->body == &b) tearDown(*r);
    if (b.inWorld) world_->removeRigidBody(b.body.get());
    b.inWorld = false;
    std::erase_if(bodies_, [&](const auto& p) { return p.get() == &b; });
    structureDirty_ = true;
    resolveAll_ = true;
}

// Does nothing the second time, which matters when several colliders of one body are rebuilt in a
// sync: the velocity saved by the first call is kept until rebuild reads it.
void BulletScene::takeOut(BodyRecord& b) {
    if (!b.inWorld) return;
    // Keep the motion across the rebuild that follows.
    if (!b.kinematicBuilt) {
        b.rigidbody->pendingVelocity_ = toKb(b.body->getLinearVelocity());
        b.rigidbody->pendingAngularVelocity_ = toKb(b.body->getAngularVelocity());
    }
    world_->removeRigidBody(b.body.get());
    b.inWorld = false;
}

void BulletScene::markDirty(BodyRecord& b) {
    b.dirty = true;
    structureDirty_ = true;
}

// Must run after the mass is set and after the body is added: Bullet works the gravity force out
// from the mass, and adding a body gives it the world's gravity unless the flag below forbids it.
void BulletScene::applyMotionProperties(BodyRecord& b) {
    const Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.body;
    body.setDamping(dampingFor(rb.drag()), dampingFor(rb.angularDrag()));
    // A factor of 0 cancels turning about that axis, 1 leaves it free.
    body.setAngularFactor(btVector3(rb.freezeRotationX() ? 0.f : 1.f, rb.freezeRotationY() ? 0.f : 1.f,
                                    rb.freezeRotationZ() ? 0.f : 1.f));
    if (rb.useGravity()) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(world_->getGravity());
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
}

// ---------------------------------------------------------------------------
// Structure

BodyRecord* BulletScene::resolveBody(const Collider& c) const {
    // Starts at the collider's own object and goes up, so the nearest body wins. A Rigidbody
    // without a record is not registered here and is passed over in favour of one further up; null
    // means the collider is static.
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        const Rigidbody* rb = t->gameObject().getComponent<Rigidbody>();
        if (rb && rb->record_) return rb->record_;
    }
    return nullptr;
}

// Returns the record to its unbuilt state and can be called on one that was never built. The
// object leaves the world before it is freed, and the shape is freed only after the object and the
// compound have let go of it.
void BulletScene::tearDown(ColliderRecord& r) {
    if (r.object) {
        if (r.inWorld) world_->removeCollisionObject(r.object.get());
        r.object.reset();
    }
    r.inWorld = false;
    if (r.body) {
        BodyRecord& b = *r.body;
        auto it = std::find(b.solids.begin(), b.solids.end(), &r);
        if (it != b.solids.end()) {
            // The body's compound holds this shape: take the body out until it is rebuilt.
            takeOut(b);
            // Removing a child moves the compound's last one into the gap, so the other solids'
            // childIndex values no longer hold until rebuild numbers them again.
            if (b.compound) b.compound->removeChildShape(r.shape.get());
            b.solids.erase(it);
            b.dirty = true;
        }
        r.body = nullptr;
    }
    r.childIndex = -1;
    if (r.shape) ++shapesTornDown_;
    // Freed before the mesh data that makeShape filled in beside it, which the shape may still
    // point into.
    r.shape.reset();
    r.mesh.reset();
    r.dirty = true;
    structureDirty_ = true;
}

// Expects a record that tearDown has just reset. A solid on a body ends up as an entry in the
// body's solids for rebuild to use; anything else gets its own Bullet object here.
void BulletScene::build(ColliderRecord& r) {
    Collider& c = *r.collider;
    // Cleared before the shape is tried, so a collider that yields no shape is left alone until
    // something marks it again, instead of being retried at each sync.
    r.dirty = false;
    r.parentSeen = c.transform().parent();
    r.trigger = c.isTrigger();
    ShapeDesc desc = c.shape();
    r.centre = desc.kind == ShapeDesc::Kind::Mesh || !finite(desc.centre) ? Vec3(0) : desc.centre;
    // The scale is baked into the shape. syncTransforms compares it with the current one and marks
    // the collider dirty when they differ.
    r.scale = c.transform().lossyScale();
    r.shape = makeShape(c, r.scale, r.mesh);
    if (!r.shape) return;

    BodyRecord* body = resolveBody(c);
    r.body = body;
    if (body && !r.trigger) {
        if (desc.kind == ShapeDesc::Kind::Mesh && !body->rigidbody->isKinematic())
            logWarning("MeshCollider on '" + c.gameObject().name() +
                       "' belongs to a moving body; triangle meshes only suit static or kinematic objects");
        // Bullet's ray test reaches a compound's children without asking: a
        // mesh in a body gets its tree now.
        buildTreeIfNeeded(*r.shape);
        body->solids.push_back(&r);
        // The body leaves the world before its solids change meaning, and is rebuilt later in the
        // same syncStructure call, whose body loop follows the collider loop.
        takeOut(*body);
        body->dirty = true;
        return;
    }
    r.object = std::make_unique<btCollisionObject>();
    r.object->setCollisionShape(r.shape.get());
    r.object->setUserPointer(&r);
    r.object->setUserIndex(static_cast<int>(ObjectRole::Collider));
    int flags = r.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    // A trigger on a body is kinematic because its transform moves it; a static flag would also
    // drop it from the moving objects the world counts.
    flags |= body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    r.object->setCollisionFlags(flags);
    r.pose = worldPoseOf(r);
    // Makes the next look at this collider in syncTransforms compare its pose even if the
    // transform's stamp has not moved.
    r.seenValid = false;
    r.object->setWorldTransform(r.pose);
    int group = r.trigger ? (body ? kBodyTrigger : kStaticTrigger) : kStaticSolid;
    world_->addCollisionObject(r.object.get(), group, collisionMaskOf(group));
    // A body's trigger moves with it every step; static things sleep until moved.
    r.object->forceActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    r.inWorld = true;
}

// Makes the compound anew from the solids and puts the body back into the world. Used for a first
// build as well as after a change of mass, kind or colliders.
void BulletScene::rebuild(BodyRecord& b) {
    Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.body;
    const bool kinematic = rb.isKinematic();
    // Must come before the pending velocities are read, since takeOut is what stores a moving
    // body's velocity in them.
    takeOut(b);
    btVector3 linear = toBt(rb.pendingVelocity_), angular = toBt(rb.pendingAngularVelocity_);
    // Switching kind in either direction starts from rest: the body was held still.
    if (kinematic || b.kinematicBuilt != kinematic) linear = angular = btVector3(0, 0, 0);
    // Cleared so that a later rebuild does not apply the same velocity a second time.
    rb.pendingVelocity_ = rb.pendingAngularVelocity_ = Vec3(0);

    Vec3 com = finite(rb.centreOfMass()) ? rb.centreOfMass() : Vec3(0);
    // Set before the loop below, because childPoseOf subtracts it from each child's position.
    b.comBuilt = com;
    // Solids are appended in the order they were last built. Sorting by id gives the compound the
    // same child order however often single colliders were rebuilt, so runs repeat.
    std::sort(b.solids.begin(), b.solids.end(), [](const ColliderRecord* x, const ColliderRecord* y) { return x->id < y->id; });
    // The first argument asks for a bounding tree over the children, made here for more than
    // eight. The old compound is freed on this line while the body still points to it, which holds
    // because the body is out of the world until it gets the new shape.
    b.compound = std::make_unique<btCompoundShape>(b.solids.size() > 8, static_cast<int>(b.solids.size()));
    for (size_t i = 0; i < b.solids.size(); ++i) {
        ColliderRecord& s = *b.solids[i];
        // Child index and place in solids must stay equal: colliderAt turns the index Bullet
        // reports straight into a solid.
        s.childIndex = static_cast<int>(i);
        s.pose = childPoseOf(s, b);
        b.compound->addChildShape(s.pose, s.shape.get());
    }
    body.setCollisionShape(b.solids.empty() ? static_cast<btCollisionShape*>(&emptyShape_) : b.compound.get());

    // Bullet's setMassProps sets the static flag when the mass is 0. The flags are therefore
    // worked out first and written after it, which leaves a kinematic body kinematic and not
    // static.
    int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        btScalar mass = rb.mass();
        // The compound works out its inertia from its children. With none, a solid ball of radius
        // 0.5 is used, 0.4 * m * 0.25 = 0.1 * m per axis, so a mass of 10 gives 1. Zero inertia
        // would keep the body from turning.
        btVector3 inertia(0, 0, 0);
        if (!b.solids.empty())
            b.compound->calculateLocalInertia(mass, inertia);
        else
            inertia = btVector3(0.1f, 0.1f, 0.1f) * mass;  // a 0.5 m ball
        body.setMassProps(mass, inertia);
        body.setCollisionFlags(flags);
        body.forceActivationState(b.neverSleep ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    }
    body.updateInertiaTensor();

    const Transform& t = rb.transform();
    Vec3 p = t.position();
    Quat q = t.rotation();
    // Bullet's origin for a body is its centre of mass, so the object's pose is shifted by it. An
    // unrotated object at (0, 2, 0) with its centre of mass at (0, -0.5, 0) is placed at (0, 1.5,
    // 0); the children are shifted the other way and writeBack undoes it.
    btTransform pose = toBt(p, q) * btTransform(btQuaternion::getIdentity(), toBt(com));
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    int group = kinematic ? kKinematicSolid : kDynamicSolid;
    world_->addRigidBody(&body, group, collisionMaskOf(group));
    applyMotionProperties(b);
    body.setLinearVelocity(linear);
    body.setAngularVelocity(angular);
    body.setInterpolationLinearVelocity(linear);
    body.setInterpolationAngularVelocity(angular);
    body.clearForces();
    b.inWorld = true;
    b.kinematicBuilt = kinematic;
    b.dirty = false;
    // Records the pose as already in step, so the next syncTransforms does not take it for a move
    // by game code.
    b.written = true;
    b.writtenPosition = p;
    b.writtenRotation = q;
}

void BulletScene::syncStructure(bool checkParents) {
    // Per-step check: a collider whose object changed parent may belong elsewhere.
    // A world-change stamp as last synced means no parent changed here or above.
    if (checkParents) {
        refreshGroups();
        for (RootGroup& g : groups_) {
            if (!g.changed()) continue;
            for (ColliderRecord* r : g.members) {
                const Transform& t = *r->transform;
                // Compares addresses alone. Regrouping waits for the next refreshGroups, as the
                // groups are being walked here.
                if (&t.root() != g.root) regroup_ = true;  // moved to another tree: regroup after this step
                if (r->dirty) continue;
                if (r->seenValid && t.worldChangeStamp() == r->seenStamp) continue;
                if (t.parent() != r->parentSeen) {
                    r->dirty = true;
                    structureDirty_ = true;
                }
            }
        }
    }
    if (!structureDirty_) return;
    // Lowered here and again at the end, because tearDown raises it for each collider rebuilt
    // below; without the second reset the next call would do the work again.
    structureDirty_ = false;
    // After a body came or went, a built collider is marked when its nearest body is no longer the
    // one it was built into. Those without a shape belong to no body and are left out.
    if (resolveAll_) {
        resolveAll_ = false;
        for (auto& r : colliders_)
            if (!r->dirty && r->shape && resolveBody(*r->collider) != r->body) r->dirty = true;
    }
    // Must finish before the bodies are rebuilt: tearDown and build change the solids of bodies
    // and mark them dirty, and one rebuild then covers all the changes.
    for (auto& r : colliders_) {
        if (!r->dirty) continue;
        tearDown(*r);
        build(*r);
    }
    for (auto& b : bodies_)
        if (b->dirty) rebuild(*b);
    structureDirty_ = false;
}

// ---------------------------------------------------------------------------
// Poses

btTransform BulletScene::worldPoseOf(const ColliderRecord& r) const {
    // The centre is scaled first and then turned. With centre (0, 1, 0), scale 2 and a quarter
    // turn about z, the shape sits at (-2, 0, 0) from the object's position.
    const Transform& t = *r.transform;
    Vec3 p = t.position();
    Quat q = t.rotation();
    return toBt(p + q * (r.centre * r.scale), q);
}

btTransform BulletScene::childPoseOf(const ColliderRecord& r, const BodyRecord& b) const {
    const Transform& bodyT = b.rigidbody->transform();
    Vec3 p;
    Quat q;
    poseInAncestor(*r.transform, bodyT, p, q);
    // Takes the offset to world size, adds the turned centre and measures from the centre of mass.
    // An unrotated child at (1, 0, 0) with centre (0, 0.5, 0), under a body of scale 2 with its
    // centre of mass at (0, 0.25, 0), lands at (2, 0, 0) + (0, 1, 0) - (0, 0.25, 0) = (2, 0.75,
    // 0).
    p = bodyT.lossyScale() * p + q * (r.centre * r.scale) - b.comBuilt;
    return toBt(p, glm::normalize(q));
}

void BulletScene::refreshGroups() {
    // A dead handle means the root object is gone and the group's raw root pointer must not be
    // followed, so this check comes before callers ask a group whether it changed.
    for (const RootGroup& g : groups_)
        if (!g.top) regroup_ = true;
    if (!regroup_) return;
    regroup_ = false;
    groups_.clear();
    for (auto& r : colliders_) {
        const Transform* root = &r->transform->root();
        auto g = std::find_if(groups_.begin(), groups_.end(), [&](const RootGroup& x) { return x.root == root; });
        if (g == groups_.end()) {
            groups_.emplace_back();
            g = groups_.end() - 1;
            g->root = root;
            g->top = Handle<GameObject>(root->gameObject());
        }
        g->members.push_back(r.get());
    }
}

void BulletScene::syncTransforms() {
    // Most colliders are static scenery that never moves, nor does anything
    // above it: whole groups are passed over, and in a group that changed,
    // every collider whose world-change stamp is as synced.
    refreshGroups();
    moved_.clear();
    for (RootGroup& g : groups_) {
        if (!g.changed()) continue;
        for (ColliderRecord* r : g.members) {
            // Passes over solids of bodies, which have no object of their own and are followed in
            // the body loop below.
            if (!r->inWorld) continue;
            const std::uint64_t stamp = r->transform->worldChangeStamp();
            if (r->seenValid && stamp == r->seenStamp) continue;
            r->seenValid = true;
            r->seenStamp = stamp;
            moved_.push_back(r);
        }
        g.synced = true;
        g.syncedStamp = g.root->subtreeChangeStamp();
    }
    // In registration order, as Bullet's broadphase saw them before.
    std::sort(moved_.begin(), moved_.end(), [](const ColliderRecord* a, const ColliderRecord* b) { return a->id < b->id; });
    for (ColliderRecord* r : moved_) {
        const Transform& t = *r->transform;
        btTransform pose = worldPoseOf(*r);
        // An exact comparison: a transform can be stamped as changed and still give the same pose,
        // and then Bullet is left alone.
        if (!(pose == r->pose)) {
            r->pose = pose;
            r->object->setWorldTransform(pose);
            // The world's own pass skips sleeping objects, so without this the broadphase would
            // keep testing the old place.
            world_->updateSingleAabb(r->object.get());
        }
        // A shape cannot take a new scale here; the collider is rebuilt at the next syncStructure.
        if (t.lossyScale() != r->scale) markDirty(*r);
    }
    for (auto& b : bodies_) {
        if (!b->inWorld) continue;
        btRigidBody& body = *b->body;
        const Transform& t = b->rigidbody->transform();
        Vec3 p = t.position();
        Quat q = t.rotation();
        if (b->kinematicBuilt) {
            btTransform pose = toBt(p, q) * btTransform(btQuaternion::getIdentity(), toBt(b->comBuilt));
            if (!(pose == body.getWorldTransform())) {
                body.setWorldTransform(pose);
                body.setInterpolationWorldTransform(pose);  // moved, not flung: no velocity from the jump
            }
        } else if (b->written && (p != b->writtenPosition || q != b->writtenRotation)) {
            // Game code moved a dynamic body: teleport it there, keeping its velocity.
            btTransform pose = toBt(p, q) * btTransform(btQuaternion::getIdentity(), toBt(b->comBuilt));
            body.setWorldTransform(pose);
            body.setInterpolationWorldTransform(pose);
            // A sleeping body would otherwise hang where it was put, since Bullet does not move
            // sleeping bodies.
            body.activate(true);
            world_->updateSingleAabb(&body);
            b->writtenPosition = p;
            b->writtenRotation = q;
        }
        // Follows colliders moved relative to their body. Poses built from local values stay equal
        // while the whole body moves, so plain motion does not touch the compound or wake the
        // body.
        for (ColliderRecord* s : b->solids) {
            btTransform child = childPoseOf(*s, *b);
            if (!(child == s->pose)) {
                s->pose = child;
                b->compound->updateChildTransform(s->childIndex, child, true);
                body.activate(true);
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Step

void BulletScene::step(float dt) {
    // Kept for collectContacts, which runs when the solver has already changed the velocities; a
    // listener wants the speed of the approach. Kinematic bodies and those out of the world report
    // zero.
    for (auto& b : bodies_)
        b->velocityBeforeStep = b->inWorld && !b->kinematicBuilt ? toKb(b->body->getLinearVelocity()) : Vec3(0);
    // maxSubSteps 0: exactly one step of dt, no accumulator.
    world_->stepSimulation(dt, 0);
}

// Kinematic bodies are left out, as their transforms drive Bullet and not the reverse.
void BulletScene::writeBack() {
    for (auto& b : bodies_) {
        if (!b->inWorld || b->kinematicBuilt) continue;
        btRigidBody& body = *b->body;
        if (b->written && !body.isActive()) continue;  // asleep: nothing moved
        const btTransform& pose = body.getWorldTransform();
        Quat q = glm::normalize(toKb(pose.getRotation()));
        // Takes the centre of mass off again, turned with the body: an unrotated Bullet origin at
        // (0, 1.5, 0) with a centre of mass at (0, -0.5, 0) gives the object (0, 2, 0).
        Vec3 p = toKb(pose.getOrigin()) - q * b->comBuilt;
        Transform& t = b->rigidbody->transform();
        t.setPositionAndRotation(p, q);
        b->written = true;
        // Read back from the transform rather than taken from p and q, since going through a
        // parent's frame can round them. syncTransforms compares exactly, and a rounding
        // difference would look like a teleport and keep the body awake.
        b->writtenPosition = t.position();
        b->writtenRotation = t.rotation();
    }
}

void BulletScene::collectContacts(std::vector<ContactSample>& out) {
    out.clear();
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        if (n == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            // Manifolds live while bounding boxes overlap: only real touches count.
            if (pt.getDistance() > 0) continue;
            // For a body the point's index names the compound's child; for a collider with its own
            // object colliderAt ignores it.
            ColliderRecord* c0 = colliderAt(o0, pt.m_index0);
            ColliderRecord* c1 = colliderAt(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1 || (c0->body && c0->body == c1->body)) continue;
            const bool trigger = c0->trigger || c1->trigger;
            auto dynamic = [](const ColliderRecord* c) { return c->body && !c->body->kinematicBuilt; };
            // Solid pairs need a dynamic body on one side to be reported. Triggers are reported
            // without one, so a kinematic body can set off a static trigger.
            if (!trigger && !dynamic(c0) && !dynamic(c1)) continue;
            // The lower id is always A, whichever order Bullet used: objects with ids 7 and 3 give
            // A = 3 and B = 7. Samples of one pair can then be matched between steps.
            const bool zeroIsA = c0->id < c1->id;
            ColliderRecord* a = zeroIsA ? c0 : c1;
            ColliderRecord* b = zeroIsA ? c1 : c0;
            // Points of one pair tend to lie close together, so the last four samples are searched
            // instead of all. A pair met again further on gets another sample with the same ids,
            // which a reader of the list must allow for.
            ContactSample* s = nullptr;
            for (auto it = out.rbegin(); it != out.rend() && it - out.rbegin() < 4; ++it)
                if (it->idA == a->id && it->idB == b->id) { s = &*it; break; }
            if (!s) {
                out.emplace_back();
                s = &out.back();
                s->idA = a->id;
                s->idB = b->id;
                s->a = a->collider;
                s->b = b->collider;
                s->bodyA = a->body ? a->body->rigidbody : nullptr;
                s->bodyB = b->body ? b->body->rigidbody : nullptr;
                s->trigger = trigger;
                s->velocityA = a->body ? a->body->velocityBeforeStep : Vec3(0);
                s->velocityB = b->body ? b->body->velocityBeforeStep : Vec3(0);
            }
            // Triggers carry no points; their sample only says that the two overlap.
            if (!trigger && s->points.size() < kMaxPointsPerPair) {
                ContactPoint cp;
                cp.point = toKb((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
                Vec3 n01 = toKb(pt.m_normalWorldOnB);  // from object 1 toward object 0
                // The normal points from B towards A. Bullet's points from object 1 to object 0,
                // so it is turned round when object 0 became B.
                cp.normal = zeroIsA ? n01 : -n01;
                cp.separation = pt.getDistance();
                s->points.push_back(cp);
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Queries

ColliderRecord* BulletScene::colliderAt(const btCollisionObject* o, int childIndex) const {
    // For a body the index must come from the compound as last rebuilt. With no usable index, such
    // as -1, a body with one solid still has a clear answer; with several the result is null, and
    // callers drop the contact or hit.
    switch (roleOf(o)) {
        case ObjectRole::Collider: return static_cast<ColliderRecord*>(o->getUserPointer());
        case ObjectRole::Body: {
            auto* b = static_cast<BodyRecord*>(o->getUserPointer());
            if (childIndex >= 0 && static_cast<size_t>(childIndex) < b->solids.size())
                return b->solids[static_cast<size_t>(childIndex)];
            return b->solids.size() == 1 ? b->solids[0] : nullptr;
        }
        case ObjectRole::None: break;
    }
    return nullptr;
}

BodyRecord* BulletScene::bodyAt(const btCollisionObject* o) const {
    switch (roleOf(o)) {
        case ObjectRole::Body: return static_cast<BodyRecord*>(o->getUserPointer());
        case ObjectRole::Collider: return static_cast<ColliderRecord*>(o->getUserPointer())->body;
        case ObjectRole::None: break;
    }
    return nullptr;
}

// Null while the body is out of the world, for instance between its registration and the next
// syncStructure, so callers must check.
btRigidBody* BulletScene::bulletBody(const Rigidbody& rb) {
    return rb.record_ && rb.record_->inWorld ? rb.record_->body.get() : nullptr;
}

BodyRecord* BulletScene::record(const Rigidbody& rb) { return rb.record_; }

namespace {

struct LineCallback : ClosestRayCallback {
    LineCallback(const BulletScene& s, const LineCastOptions& o, const btVector3& from, const btVector3& to)
        : ClosestRayCallback(from, to), scene(s), options(o) {
        // The ray takes part in filtering like an object would: its group kQuery is in the masks
        // of the groups, and its own mask chooses solids with or without triggers.
        m_collisionFilterGroup = kQuery;
        m_collisionFilterMask = kSolidGroups | (o.triggers == TriggerQuery::Collide ? kTriggerGroups : 0);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound Bullet passes the child's number in the triangle field. For a collider
        // with its own object it may be a real triangle number, which colliderAt does not use.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRecord* c = scene.colliderAt(r.m_collisionObject, child);
        // Returning the current fraction leaves the ray at its length, so a refused collider does
        // not hide one behind it.
        if (!c || !accepts(*c)) return m_closestHitFraction;
        // Bullet offers hits no further than the closest so far, so the last record kept belongs
        // to the hit the base class ends with.
        hitRecord = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }

    bool accepts(const ColliderRecord& c) const {
        if (c.trigger && options.triggers == TriggerQuery::Ignore) return false;
        int layer = c.collider->gameObject().layer();
        // A layer outside 0 to 31 counts as layer 0, as shifting by it would be undefined.
        if (layer < 0 || layer > 31) layer = 0;
        if (!(static_cast<unsigned>(options.layerMask) & (1u << layer))) return false;
        if (options.ignore && c.collider->transform().isChildOf(options.ignore->transform())) return false;
        return true;
    }

    // References, not copies: the scene and the options must outlive the callback, which rayCast
    // keeps on its own stack.
    const BulletScene& scene;
    const LineCastOptions& options;
    ColliderRecord* hitRecord = nullptr;
};

}  // namespace

// On a miss this returns false and leaves hit as it was.
bool BulletScene::rayCast(const Vec3& from, const Vec3& to, const LineCastOptions& options, RaycastHit& hit) {
    LineCallback cb(*this, options, toBt(from), toBt(to));
    world_->rayTest(toBt(from), toBt(to), cb);
    if (!cb.hasHit() || !cb.hitRecord) return false;
    hit.point = toKb(cb.m_hitPointWorld);
    btVector3 n = cb.m_hitNormalWorld;
    // A zero-length normal cannot be normalised, so straight up is given in its place.
    hit.normal = n.length2() > 0 ? toKb(n.normalized()) : Vec3(0, 1, 0);
    hit.distance = glm::length(hit.point - from);
    hit.collider = Handle<Collider>(cb.hitRecord->collider);
    hit.rigidbody = Handle<Rigidbody>(cb.hitRecord->body ? cb.hitRecord->body->rigidbody : nullptr);
    return true;
}

}  // namespace kb::detail
