#pragma once
// PRIVATE to platform/physics and platform/vehicle (.cpp files only), like
// BulletScene.h. Rays that come back to nearly the same place step after step
// (a vehicle's wheel rays) tested against triangle meshes without walking the
// mesh's whole tree each time.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

namespace kb::detail {

/// Ray tests against triangle meshes that keep, for each caller's ray (a
/// slot: one wheel) and mesh, the leaves of the mesh's tree whose boxes meet
/// a region around the last ray. A ray inside the kept region tests those
/// leaves only, in the tree's order and with the tree walk's own box and slab
/// tests, so it meets the same triangles in the same order and reports
/// exactly what btCollisionWorld::rayTestSingle reports (a region with no
/// leaves reports nothing at once). A ray that leaves its region gets a new
/// one around itself first. A region keeps its leaves' triangles, so a mesh's
/// triangles must not change in place (Bullet's tree would be stale too);
/// a shape that is rebuilt is a new tree, and the owner clears the cache
/// when shapes are taken down (a tree's address could come back).
class MeshRayCache {
public:
    /// Margin (metres, in the mesh's frame) kept around a ray on every side.
    static constexpr float kMargin = 1.0f;

    /// Tests the world ray from-to against the object, reporting to cb as
    /// btCollisionWorld::rayTestSingle does, and returns true; returns false
    /// (and tests nothing) unless the object is a triangle mesh with a
    /// quantized tree of floats and 32-bit indices: test that one as usual.
    bool rayTest(int slot, const btVector3& from, const btVector3& to, const btCollisionObject& object,
                 btCollisionWorld::RayResultCallback& cb);

    /// Forgets every kept region (a tree may have been destroyed).
    void clear() { slots_.clear(); }

    /// Regions made so far (tests).
    std::uint64_t regionsMade() const { return regionsMade_; }

private:
    /// A leaf as the ray tests it: its quantized box, that box in the mesh's
    /// frame and its triangle, each worked out by Bullet's own expressions.
    struct Leaf {
        unsigned short lo[3], hi[3];
        int part, triangle;
        btVector3 bounds[2];
        btVector3 corners[3];
    };
    struct Region {
        const btQuantizedBvh* tree = nullptr;
        bool readable = false;   // the triangles are floats and 32-bit indices
        btTransform pose;        // the mesh's world pose that toLocal inverts
        btTransform toLocal;
        btVector3 lo, hi;        // the region in the mesh's frame
        std::vector<Leaf> leaves; // in the tree's order
    };
    Region& regionOf(int slot, const btQuantizedBvh& tree, btStridingMeshInterface& triangles);
    void refill(Region& region, btStridingMeshInterface& triangles, const btVector3& rayMin, const btVector3& rayMax);

    std::vector<std::vector<Region>> slots_;
    std::uint64_t regionsMade_ = 0;
};

}  // namespace kb::detail
