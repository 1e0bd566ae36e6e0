#pragma once
// PRIVATE to platform/physics and platform/vehicle: include it from their .cpp
// files only (Bullet's include path is private to kb_platform, so game code
// cannot). The Bullet side of the physics world: one record per registered
// collider and body, the sync of structure and poses, the step, the scan of
// touching pairs and ray tests.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/RaycastHit.h"

namespace kb {
class Collider;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace kb

namespace kb::detail {

// Collision groups. Static things never pair with each other; kinematic
// solids pair with static triggers (so a held bus still counts in a bay) but
// not with static solids; queries are line casts and wheel rays.
enum CollisionGroup : int {
    kStaticSolid = 1 << 0,
    kStaticTrigger = 1 << 1,
    kDynamicSolid = 1 << 2,
    kKinematicSolid = 1 << 3,
    kBodyTrigger = 1 << 4,
    kQuery = 1 << 5,
};
constexpr int kSolidGroups = kStaticSolid | kDynamicSolid | kKinematicSolid;
constexpr int kTriggerGroups = kStaticTrigger | kBodyTrigger;
/// The groups a group pairs with.
int collisionMaskOf(int group);

inline btVector3 toBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 toKb(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion toBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat toKb(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform toBt(const Vec3& p, const Quat& q) { return btTransform(toBt(q), toBt(p)); }

/// What a Bullet object's user index says its user pointer is.
enum class ObjectRole : int { None = 0, Collider = 1, Body = 2 };

struct BodyRecord;

/// Triangle data a mesh shape points into (Bullet does not copy it).
struct MeshData {
    std::vector<btScalar> vertices;  // x, y, z per vertex, scaled
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
};

/// The world's data for one registered collider.
struct ColliderRecord {
    Collider* collider = nullptr;  // valid while registered
    const Transform* transform = nullptr;  // the collider's, for as long as it is registered
    std::uint64_t id = 0;
    bool dirty = true;        // shape or attachment must be (re)built
    bool trigger = false;     // as built
    BodyRecord* body = nullptr;  // the body it belongs to (nullptr: static)
    const Transform* parentSeen = nullptr;
    Vec3 scale{1};            // lossy scale the shape was built with
    // Declared in this order so that the object goes before the shape and the
    // shape before the triangles it points into.
    std::unique_ptr<MeshData> mesh;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // own object: static colliders and body triggers
    bool inWorld = false;
    btTransform pose = btTransform::getIdentity();  // own object: world pose; solid of a body: child transform
    int childIndex = -1;
    Vec3 centre{0};           // shape offset in the object's frame (unscaled)
    // The transform's world-change stamp as last synced: unchanged means no work.
    bool seenValid = false;
    std::uint64_t seenStamp = 0;

    bool ownsObject() const { return object != nullptr; }
};

/// The world's data for one registered rigid body.
struct BodyRecord {
    Rigidbody* rigidbody = nullptr;  // valid while registered
    std::uint64_t id = 0;
    bool dirty = true;       // compound, mass or kind must be rebuilt
    bool neverSleep = false; // vehicles: Bullet must keep stepping them
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderRecord*> solids;  // in compound child order
    bool inWorld = false;
    bool kinematicBuilt = false;
    Vec3 comBuilt{0};
    bool written = false;    // a pose has been written back to the transform
    Vec3 writtenPosition{0};
    Quat writtenRotation{1, 0, 0, 0};
    Vec3 velocityBeforeStep{0};
};

class BulletScene {
public:
    BulletScene();
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    btDiscreteDynamicsWorld& world() { return *world_; }
    /// Counts the shapes taken down so far: what holds on to a shape or its
    /// tree between steps lets go of it when this moves on.
    std::uint64_t shapesTornDown() const { return shapesTornDown_; }

    // Registration ------------------------------------------------------------
    ColliderRecord& addCollider(Collider& c, std::uint64_t id);
    void removeCollider(ColliderRecord& r);
    void markDirty(ColliderRecord& r);
    BodyRecord& addBody(Rigidbody& b, std::uint64_t id);
    void removeBody(BodyRecord& r);
    void markDirty(BodyRecord& r);
    /// Drag, gravity and rotation freeze, applied in place.
    void applyMotionProperties(BodyRecord& r);

    // The step ----------------------------------------------------------------
    /// Rebuilds what joined, left or changed. With checkParents, colliders
    /// whose object changed parent are found too (each step; line casts skip it).
    void syncStructure(bool checkParents = true);
    void syncTransforms();
    void step(float dt);
    void writeBack();
    void collectContacts(std::vector<ContactSample>& out);

    // Queries -------------------------------------------------------------------
    bool rayCast(const Vec3& from, const Vec3& to, const LineCastOptions& options, RaycastHit& hit);
    /// The collider a Bullet object stands for (childIndex picks within a body's compound).
    ColliderRecord* colliderAt(const btCollisionObject* object, int childIndex) const;
    /// The body a Bullet object belongs to, if any.
    BodyRecord* bodyAt(const btCollisionObject* object) const;

    /// The Bullet body of a registered Rigidbody once it is in the world, else nullptr.
    static btRigidBody* bulletBody(const Rigidbody& rb);
    static BodyRecord* record(const Rigidbody& rb);

private:
    void tearDown(ColliderRecord& r);
    void takeOut(BodyRecord& b);
    void build(ColliderRecord& r);
    void rebuild(BodyRecord& r);
    BodyRecord* resolveBody(const Collider& c) const;
    btTransform worldPoseOf(const ColliderRecord& r) const;
    btTransform childPoseOf(const ColliderRecord& r, const BodyRecord& b) const;

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    btEmptyShape emptyShape_;

    // The colliders under one top-level transform. While the top's subtree
    // stamp is as last synced, nothing below it moved or changed parent, so
    // the per-step checks pass over the whole group (the city is one).
    struct RootGroup {
        const Transform* root = nullptr;
        Handle<GameObject> top;      // the root's object: a destroyed top means regrouping
        bool synced = false;         // syncedStamp holds a stamp taken by syncTransforms
        std::uint64_t syncedStamp = 0;
        std::vector<ColliderRecord*> members;  // registration order
        bool changed() const { return !synced || root->subtreeChangeStamp() != syncedStamp; }
    };
    /// Remakes the groups when colliders came or went, a member moved to
    /// another tree or a top was destroyed.
    void refreshGroups();

    std::vector<std::unique_ptr<ColliderRecord>> colliders_;  // registration order
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::vector<RootGroup> groups_;
    bool regroup_ = true;
    std::vector<ColliderRecord*> moved_;  // scratch of syncTransforms
    bool structureDirty_ = false;
    std::uint64_t shapesTornDown_ = 0;
    bool resolveAll_ = false;  // bodies came or went: every collider looks for its body again
};

/// Makes the Bullet shape of a collider at a world scale (logs and repairs
/// bad numbers). Meshes put their triangles in mesh; their tree is built on
/// first use (see buildTreeIfNeeded).
std::unique_ptr<btCollisionShape> makeShape(const Collider& c, const Vec3& scale, std::unique_ptr<MeshData>& mesh);

/// Builds a triangle mesh's tree if it has none yet; other shapes are left
/// alone. Bullet's ray test reads the tree without asking, so every ray must
/// call this for each object before it tests it (ClosestRayCallback does).
void buildTreeIfNeeded(btCollisionShape& shape);

/// The closest-hit ray callback of every ray cast in this world: it builds
/// the tree of a mesh the ray is about to test.
struct ClosestRayCallback : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
        buildTreeIfNeeded(*static_cast<btCollisionObject*>(proxy->m_clientObject)->getCollisionShape());
        return true;
    }
};

}  // namespace kb::detail
