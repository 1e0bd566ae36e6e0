#include "platform/vehicle/VehicleRig.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/MeshRayCache.h"

namespace kb::detail {
namespace {

constexpr float kHoldBelowSpeed = 0.3f;  // m/s

}  // namespace

// Wheel rays against solid things only, never the vehicle's own body.
//
// Before the wheels run, one broadphase query gathers the solid objects near
// the vehicle (its bounding box grown by the longest wheel ray); each wheel's
// ray is then tested against those few, instead of walking the whole world's
// tree once per wheel. A ray that leaves the gathered box (a vehicle far over
// on its side) is cast against the whole world as before. The hit kept is the
// nearest either way; which object is reported on an exact tie does not
// matter to the vehicle (Bullet treats every ground as one fixed body).
// The ground meshes are tested through a MeshRayCache, one slot per wheel
// (the vehicle casts its wheels' rays in wheel order), so a wheel that stays
// near where it was tests only the few triangles kept near it, with the same
// result as a walk of the mesh's whole tree.
class VehicleRig::Raycaster : public btVehicleRaycaster {
public:
    Raycaster(BulletScene& scene, const btCollisionObject* self)
        : scene_(scene), world_(scene.world()), self_(self), shapesSeen_(scene.shapesTornDown()) {}

    /// Gathers the candidates for this step's wheel rays, each at most reach long.
    void gatherNear(float reach) {
        nearby_.clear();
        btVector3 lo, hi;
        self_->getCollisionShape()->getAabb(self_->getWorldTransform(), lo, hi);
        const btVector3 grow(reach, reach, reach);
        boxMin_ = lo - grow;
        boxMax_ = hi + grow;
        struct Gather : btBroadphaseAabbCallback {
            explicit Gather(std::vector<const btCollisionObject*>& out) : out(out) {}
            bool process(const btBroadphaseProxy* proxy) override {
                out.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
                return true;
            }
            std::vector<const btCollisionObject*>& out;
        } gather(nearby_);
        world_.getBroadphase()->aabbTest(boxMin_, boxMax_, gather);
        gathered_ = true;
        nextSlot_ = 0;
        if (scene_.shapesTornDown() != shapesSeen_) {
            meshRays_.clear();  // a kept tree may be gone
            shapesSeen_ = scene_.shapesTornDown();
        }
    }
    void forget() { gathered_ = false; }

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        struct Closest : ClosestRayCallback {
            Closest(const btVector3& f, const btVector3& t, const btCollisionObject* s) : ClosestRayCallback(f, t), self(s) {
                m_collisionFilterGroup = kQuery;
                m_collisionFilterMask = kSolidGroups;
            }
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                return proxy->m_clientObject != self && ClosestRayCallback::needsCollision(proxy);
            }
            const btCollisionObject* self;
        } cb(from, to, self_);
        btVector3 rayMin = from, rayMax = from;
        rayMin.setMin(to);
        rayMax.setMax(to);
        const bool inside = gathered_ && boxMin_.x() <= rayMin.x() && boxMin_.y() <= rayMin.y() &&
                            boxMin_.z() <= rayMin.z() && rayMax.x() <= boxMax_.x() && rayMax.y() <= boxMax_.y() &&
                            rayMax.z() <= boxMax_.z();
        const int slot = nextSlot_++;
        if (inside) {
            btTransform fromT = btTransform::getIdentity(), toT = btTransform::getIdentity();
            fromT.setOrigin(from);
            toT.setOrigin(to);
            for (const btCollisionObject* o : nearby_) {
                btBroadphaseProxy* proxy = const_cast<btBroadphaseProxy*>(o->getBroadphaseHandle());
                // The box test first: needsCollision builds a mesh's tree.
                if (!proxy || !TestAabbAgainstAabb2(rayMin, rayMax, proxy->m_aabbMin, proxy->m_aabbMax)) continue;
                if (!cb.needsCollision(proxy)) continue;
                if (meshRays_.rayTest(slot, from, to, *o, cb)) continue;
                btCollisionWorld::rayTestSingle(fromT, toT, const_cast<btCollisionObject*>(o), o->getCollisionShape(),
                                                o->getWorldTransform(), cb);
            }
        } else {
            world_.rayTest(from, to, cb);
        }
        if (!cb.hasHit()) return nullptr;
        result.m_hitPointInWorld = cb.m_hitPointWorld;
        result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
        result.m_distFraction = cb.m_closestHitFraction;
        return const_cast<btCollisionObject*>(cb.m_collisionObject);
    }

private:
    BulletScene& scene_;
    btCollisionWorld& world_;
    const btCollisionObject* self_;
    MeshRayCache meshRays_;
    std::uint64_t shapesSeen_;
    int nextSlot_ = 0;
    std::vector<const btCollisionObject*> nearby_;
    btVector3 boxMin_{0, 0, 0}, boxMax_{0, 0, 0};
    bool gathered_ = false;
};

VehicleRig::VehicleRig(BulletScene& scene, BodyRecord& chassis, const std::vector<WheelSetup>& wheels,
                       const VehicleTuning& tuning, float mass, const Vec3& com)
    : chassis_(&chassis), mass_(mass), com_(com), setup_(wheels) {
    btRigidBody* body = chassis.body.get();
    chassis.neverSleep = true;  // Bullet must keep stepping a parked vehicle
    if (!body->isStaticOrKinematicObject()) body->forceActivationState(DISABLE_DEACTIVATION);

    raycaster_ = std::make_unique<Raycaster>(scene, body);
    btRaycastVehicle::btVehicleTuning bt;
    bt.m_frictionSlip = tuning.frictionSlip;
    bt.m_maxSuspensionForce = tuning.maxSuspensionForce;
    vehicle_ = std::make_unique<btRaycastVehicle>(bt, body, raycaster_.get());
    vehicle_->setCoordinateSystem(0, 1, 2);  // x right, y up, z forward
    const float m = std::max(mass, 1e-3f);
    for (const WheelSetup& w : wheels) {
        btVector3 hardpoint = toBt(w.restPosition + Vec3(0, w.travel, 0) - com);
        btWheelInfo& info = vehicle_->addWheel(hardpoint, btVector3(0, -1, 0), btVector3(-1, 0, 0), w.travel, w.radius, bt, w.front);
        // Bullet's suspension numbers are per unit of chassis mass.
        info.m_suspensionStiffness = w.spring / m;
        info.m_wheelsDampingCompression = w.damper / m;
        info.m_wheelsDampingRelaxation = w.damper / m;
        info.m_maxSuspensionTravelCm = w.travel * 100.f;
        info.m_frictionSlip = tuning.frictionSlip;
        info.m_rollInfluence = tuning.rollInfluence;
        info.m_maxSuspensionForce = tuning.maxSuspensionForce;
    }
}

VehicleRig::~VehicleRig() = default;

bool VehicleRig::builtFor(const BodyRecord* chassis, float mass, const Vec3& com) const {
    return chassis == chassis_ && mass == mass_ && com == com_;
}

int VehicleRig::wheelCount() const { return vehicle_->getNumWheels(); }

void VehicleRig::step(const DriveCommand& cmd, float steerAngle, float dt) {
    int driven = 0, rear = 0;
    for (const WheelSetup& w : setup_) {
        driven += w.driven;
        rear += !w.front;
    }
    const int n = wheelCount();
    const float steerRad = steerAngle * kDegToRad;
    for (int i = 0; i < n; ++i) {
        const WheelSetup& w = setup_[static_cast<size_t>(i)];
        // The command never drives and brakes at once (Bullet ignores a driving wheel's brake).
        float engine = w.driven && driven > 0 ? cmd.driveForce / static_cast<float>(driven) : 0.f;
        float brake = cmd.brakeForce / static_cast<float>(n);
        if (!w.front && rear > 0) brake += cmd.handbrakeForce / static_cast<float>(rear);
        vehicle_->applyEngineForce(engine, i);
        vehicle_->setBrake(brake * dt, i);  // Bullet's brake is the most impulse per step
        vehicle_->setSteeringValue(w.steered ? steerRad : 0.f, i);
    }
    // Run before Bullet steps (not as a Bullet action after it), so that the
    // springs' impulses are solved together with the contacts of the same
    // step and the velocity read after the step is the vehicle's own. A
    // kinematic chassis has no mass to carry (Bullet would divide by zero).
    btRigidBody* chassis = vehicle_->getRigidBody();
    if (chassis->isStaticOrKinematicObject() || chassis->getInvMass() <= 0) return;
    float reach = 0;
    for (const WheelSetup& w : setup_) reach = std::max(reach, w.travel + w.radius);
    raycaster_->gatherNear(reach + 0.5f);
    vehicle_->updateVehicle(dt);
    raycaster_->forget();  // the gathered objects are this step's only
    holdStill(cmd.holdForce, dt);
}

// Bullet's wheel brake only cancels the velocity the vehicle already has, so
// on a slope gravity adds a little every step and a braked vehicle creeps.
// Static friction: while nearly stopped with the brakes on, the brakes also
// take up the pull of gravity along the ground, as far as they can hold.
void VehicleRig::holdStill(float holdForce, float dt) {
    if (holdForce <= 0) return;
    btRigidBody* chassis = vehicle_->getRigidBody();
    btVector3 normal(0, 0, 0);
    int grounded = 0;
    for (int i = 0; i < wheelCount(); ++i) {
        const btWheelInfo& info = vehicle_->getWheelInfo(i);
        if (!info.m_raycastInfo.m_isInContact) continue;
        normal += info.m_raycastInfo.m_contactNormalWS;
        ++grounded;
    }
    if (grounded * 2 < wheelCount() || normal.length2() < 1e-6f) return;
    normal.normalize();
    btVector3 v = chassis->getLinearVelocity();
    btVector3 along = v - normal * v.dot(normal);
    if (along.length() > kHoldBelowSpeed) return;
    btVector3 g = chassis->getGravity();
    btVector3 pull = (g - normal * g.dot(normal)) * (1.f / chassis->getInvMass());  // N along the ground
    btScalar needed = pull.length();
    if (needed < 1e-3f) return;
    btScalar held = std::min(needed, static_cast<btScalar>(holdForce));
    chassis->applyCentralImpulse(-pull * (held / needed) * dt);
}

WheelState VehicleRig::wheel(int index) const {
    WheelState s;
    if (index < 0 || index >= wheelCount()) return s;
    const btWheelInfo& info = vehicle_->getWheelInfo(index);
    s.compression = std::clamp(info.getSuspensionRestLength() - info.m_raycastInfo.m_suspensionLength, 0.f,
                               setup_[static_cast<size_t>(index)].travel);
    s.steerAngle = info.m_steering;
    s.spin = info.m_rotation;
    s.grounded = info.m_raycastInfo.m_isInContact;
    return s;
}

}  // namespace kb::detail
