#include "platform/physics/MeshRayCache.h"

#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <cstring>

namespace kb::detail {
namespace {

constexpr size_t kRegionsPerSlot = 8;  // a wheel over a tile corner meets four ground meshes

// The number of nodes in the tree: the root's escape index spans the whole
// tree (a tree of one triangle is a single leaf).
int nodeCount(btQuantizedBvh& tree) {
    const btQuantizedBvhNode& root = tree.getQuantizedNodeArray()[0];
    return root.isLeafNode() ? 1 : root.getEscapeIndex();
}

bool samePose(const btTransform& a, const btTransform& b) { return std::memcmp(&a, &b, sizeof(btTransform)) == 0; }

bool within(const btVector3& lo, const btVector3& hi, const btVector3& boxLo, const btVector3& boxHi) {
    return boxLo.x() <= lo.x() && boxLo.y() <= lo.y() && boxLo.z() <= lo.z() && hi.x() <= boxHi.x() &&
           hi.y() <= boxHi.y() && hi.z() <= boxHi.z();
}

// Only the layout our meshes use is read directly.
bool readable(btStridingMeshInterface& triangles) {
    for (int part = 0; part < triangles.getNumSubParts(); ++part) {
        const unsigned char* vertexBase;
        const unsigned char* indexBase;
        int vertexCount, vertexStride, indexStride, faceCount;
        PHY_ScalarType vertexType, indexType;
        triangles.getLockedReadOnlyVertexIndexBase(&vertexBase, vertexCount, vertexType, vertexStride, &indexBase,
                                                   indexStride, faceCount, indexType, part);
        triangles.unLockReadOnlyVertexBase(part);
        if (vertexType != PHY_FLOAT || indexType != PHY_INTEGER) return false;
    }
    return true;
}

// Hits reported the way Bullet's ray test bridges a mesh's triangles to a
// world ray callback: the normal turned into the world, the part and the
// triangle as the shape information.
struct BridgeToWorld : btTriangleRaycastCallback {
    BridgeToWorld(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& cb,
                  const btCollisionObject& object)
        : btTriangleRaycastCallback(from, to, cb.m_flags), cb(cb), object(object) {}
    btScalar reportHit(const btVector3& hitNormalLocal, btScalar hitFraction, int partId, int triangleIndex) override {
        btCollisionWorld::LocalShapeInfo shapeInfo;
        shapeInfo.m_shapePart = partId;
        shapeInfo.m_triangleIndex = triangleIndex;
        btVector3 hitNormalWorld = object.getWorldTransform().getBasis() * hitNormalLocal;
        btCollisionWorld::LocalRayResult result(&object, &shapeInfo, hitNormalWorld, hitFraction);
        return cb.addSingleResult(result, /*normalInWorldSpace=*/true);
    }
    btCollisionWorld::RayResultCallback& cb;
    const btCollisionObject& object;
};

// A leaf's triangle as the mesh shape hands it to a callback (vertices
// scaled by the mesh's scaling).
void cornersOf(btStridingMeshInterface& triangles, int part, int triangle, btVector3 corners[3]) {
    const unsigned char* vertexBase;
    int vertexCount, vertexStride, indexStride, faceCount;
    PHY_ScalarType vertexType, indexType;
    const unsigned char* indexBase;
    triangles.getLockedReadOnlyVertexIndexBase(&vertexBase, vertexCount, vertexType, vertexStride, &indexBase,
                                               indexStride, faceCount, indexType, part);
    const auto* face = reinterpret_cast<const unsigned int*>(indexBase + triangle * indexStride);
    const btVector3& scaling = triangles.getScaling();
    for (int j = 2; j >= 0; --j) {
        const auto* v = reinterpret_cast<const float*>(vertexBase + static_cast<int>(face[j]) * vertexStride);
        corners[j] = btVector3(v[0] * scaling.getX(), v[1] * scaling.getY(), v[2] * scaling.getZ());
    }
    triangles.unLockReadOnlyVertexBase(part);
}

}  // namespace

MeshRayCache::Region& MeshRayCache::regionOf(int slot, const btQuantizedBvh& tree, btStridingMeshInterface& triangles) {
    if (slot >= static_cast<int>(slots_.size())) slots_.resize(static_cast<size_t>(slot) + 1);
    std::vector<Region>& regions = slots_[static_cast<size_t>(slot)];
    for (Region& r : regions)
        if (r.tree == &tree) return r;
    if (regions.size() >= kRegionsPerSlot) regions.erase(regions.begin());
    Region& r = regions.emplace_back();
    r.tree = &tree;
    r.readable = readable(triangles);
    r.pose = btTransform::getIdentity();
    r.toLocal = r.pose.inverse();
    // An empty box: the first ray makes the region.
    r.lo = btVector3(1, 1, 1);
    r.hi = btVector3(-1, -1, -1);
    return r;
}

// The leaves whose boxes meet the region, found by the walk Bullet's box
// queries make over the tree, in the tree's order.
void MeshRayCache::refill(Region& region, btStridingMeshInterface& triangles, const btVector3& rayMin,
                          const btVector3& rayMax) {
    auto& tree = const_cast<btQuantizedBvh&>(*region.tree);
    const btVector3 grow(kMargin, kMargin, kMargin);
    region.lo = rayMin - grow;
    region.hi = rayMax + grow;
    unsigned short lo[3], hi[3];
    tree.quantizeWithClamp(lo, region.lo, 0);
    tree.quantizeWithClamp(hi, region.hi, 1);
    region.leaves.clear();
    const auto& nodes = tree.getQuantizedNodeArray();
    const int end = nodeCount(tree);
    for (int i = 0; i < end;) {
        const btQuantizedBvhNode& node = nodes[i];
        const bool overlap = testQuantizedAabbAgainstQuantizedAabb(lo, hi, node.m_quantizedAabbMin, node.m_quantizedAabbMax);
        if (node.isLeafNode()) {
            if (overlap) {
                Leaf& leaf = region.leaves.emplace_back();
                std::memcpy(leaf.lo, node.m_quantizedAabbMin, sizeof leaf.lo);
                std::memcpy(leaf.hi, node.m_quantizedAabbMax, sizeof leaf.hi);
                leaf.part = node.getPartId();
                leaf.triangle = node.getTriangleIndex();
                leaf.bounds[0] = tree.unQuantize(node.m_quantizedAabbMin);
                leaf.bounds[1] = tree.unQuantize(node.m_quantizedAabbMax);
                cornersOf(triangles, leaf.part, leaf.triangle, leaf.corners);
            }
            ++i;
        } else {
            i += overlap ? 1 : node.getEscapeIndex();
        }
    }
    ++regionsMade_;
}

bool MeshRayCache::rayTest(int slot, const btVector3& from, const btVector3& to, const btCollisionObject& object,
                           btCollisionWorld::RayResultCallback& cb) {
    const btCollisionShape* shape = object.getCollisionShape();
    if (!shape || shape->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE || slot < 0) return false;
    auto* mesh = static_cast<btBvhTriangleMeshShape*>(const_cast<btCollisionShape*>(shape));
    btOptimizedBvh* treeIfAny = mesh->getOptimizedBvh();
    if (!treeIfAny || !treeIfAny->isQuantized() || treeIfAny->getQuantizedNodeArray().size() == 0) return false;
    btQuantizedBvh& tree = *treeIfAny;
    btStridingMeshInterface& triangles = *mesh->getMeshInterface();
    Region& region = regionOf(slot, tree, triangles);
    if (!region.readable) return false;

    // The ray in the mesh's frame, as Bullet's ray test puts it there (the
    // inverse kept while the pose is the same to the bit).
    const btTransform& pose = object.getWorldTransform();
    if (!samePose(region.pose, pose)) {
        region.pose = pose;
        region.toLocal = pose.inverse();
    }
    const btVector3 source = region.toLocal * from;
    const btVector3 target = region.toLocal * to;
    btVector3 rayMin = source, rayMax = source;
    rayMin.setMin(target);
    rayMax.setMax(target);
    // Quantizing keeps order, so a ray inside the region has its quantized
    // box inside the region's, and every leaf the walk would report meets
    // the region: it is among the kept leaves.
    if (!within(rayMin, rayMax, region.lo, region.hi)) refill(region, triangles, rayMin, rayMax);
    if (region.leaves.empty()) return true;

    BridgeToWorld bridge(source, target, cb, object);
    bridge.m_hitFraction = cb.m_closestHitFraction;
    // The tree walk's per-ray set-up, term for term.
    btVector3 direction = target - source;
    direction.normalize();
    const btScalar lambdaMax = direction.dot(target - source);
    direction[0] = direction[0] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / direction[0];
    direction[1] = direction[1] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / direction[1];
    direction[2] = direction[2] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / direction[2];
    const unsigned int sign[3] = {direction[0] < 0.0, direction[1] < 0.0, direction[2] < 0.0};
    unsigned short lo[3], hi[3];
    tree.quantizeWithClamp(lo, rayMin, 0);
    tree.quantizeWithClamp(hi, rayMax, 1);

    // A leaf passes the walk's two tests exactly when every node above it
    // does (each node's box holds its children's), so testing the leaves
    // alone reports what the walk reports.
    for (Leaf& leaf : region.leaves) {
        if (!testQuantizedAabbAgainstQuantizedAabb(lo, hi, leaf.lo, leaf.hi)) continue;
        btScalar param = 1.0;
        if (!btRayAabb2(source, direction, sign, leaf.bounds, param, 0.0f, lambdaMax)) continue;
        // The callback may write to the corners it is handed: hand it a copy.
        btVector3 corners[3] = {leaf.corners[0], leaf.corners[1], leaf.corners[2]};
        bridge.processTriangle(corners, leaf.part, leaf.triangle);
    }
    return true;
}

}  // namespace kb::detail
