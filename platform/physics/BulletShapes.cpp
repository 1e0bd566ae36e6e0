// Turns a collider's ShapeDesc into a Bullet shape, repairing numbers that
// would break Bullet (zero, negative or non-finite sizes, bad triangles).

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletScene.h"
#include "platform/physics/Collider.h"

namespace kb::detail {
namespace {

constexpr float kMinExtent = 1e-3f;

bool finiteSize(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A triangle mesh whose tree is built when something first asks for its
// triangles. The tree is a function of the triangles alone, so a tree built
// late is the one an early build makes; most of the city's ground tiles are
// never touched in a level. Bullet's narrowphase asks through
// processAllTriangles; its ray test reads the tree directly, so the ray
// callbacks build it first (buildTreeIfNeeded).
class MeshShape final : public btBvhTriangleMeshShape {
public:
    explicit MeshShape(btStridingMeshInterface* triangles)
        : btBvhTriangleMeshShape(triangles, /*useQuantizedAabbCompression=*/true, /*buildBvh=*/false) {}

    void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                             const btVector3& aabbMax) const override {
        // The shape is never const itself: Bullet hands it round as const.
        buildTreeIfNeeded(const_cast<MeshShape&>(*this));
        btBvhTriangleMeshShape::processAllTriangles(callback, aabbMin, aabbMax);
    }
};

std::string where(const Collider& c) {
    return std::string(c.typeName()) + " on '" + c.gameObject().name() + "'";
}

// A length that must be positive: repaired to a small positive value.
float positive(float v, const Collider& c, const char* what) {
    if (!std::isfinite(v)) {
        logWarning(where(c) + ": " + what + " is not a number; using 1");
        return 1.f;
    }
    v = std::fabs(v);
    return std::max(v, kMinExtent);
}

// The mesh's box exactly as Bullet's triangle-mesh shape works it out when it
// is given none (for each axis, the first vertex farthest along it and
// against it, over the triangles that touch Bullet's huge box, widened by the
// concave margin of 0), in one pass over the triangles instead of six
// passes through virtual calls.
void meshBounds(const MeshData& m, btVector3& lo, btVector3& hi) {
    const btVector3 everywhere(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    const btScalar margin = 0;
    btVector3 direction[6];
    btScalar farthest[6];
    btVector3 support[6];
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side) {
            btVector3 d(0, 0, 0);
            d[axis] = side == 0 ? 1 : -1;
            direction[2 * axis + side] = d * btMatrix3x3::getIdentity();
            farthest[2 * axis + side] = -BT_LARGE_FLOAT;
            support[2 * axis + side] = btVector3(0, 0, 0);
        }
    const btVector3 scaling = m.array->getScaling();
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        btVector3 corner[3];
        for (int k = 0; k < 3; ++k) {
            const btScalar* v = &m.vertices[3 * static_cast<size_t>(m.indices[t + static_cast<size_t>(k)])];
            corner[k].setValue(v[0] * scaling.getX(), v[1] * scaling.getY(), v[2] * scaling.getZ());
        }
        if (!TestTriangleAgainstAabb2(corner, -everywhere, everywhere)) continue;
        for (const btVector3& c : corner)
            for (int d = 0; d < 6; ++d) {
                const btScalar along = direction[d].dot(c);
                if (along > farthest[d]) {
                    farthest[d] = along;
                    support[d] = c;
                }
            }
    }
    for (int axis = 0; axis < 3; ++axis) {
        hi[axis] = support[2 * axis][axis] + margin;
        lo[axis] = support[2 * axis + 1][axis] - margin;
    }
}

std::unique_ptr<btCollisionShape> makeMesh(const Collider& c, const ShapeDesc& d, const Vec3& scale,
                                           std::unique_ptr<MeshData>& mesh) {
    static const std::vector<Vec3> noVertices;
    static const std::vector<int> noIndices;
    const auto& verts = d.vertices ? *d.vertices : noVertices;
    const auto& idx = d.indices ? *d.indices : noIndices;
    auto data = std::make_unique<MeshData>();
    data->vertices.reserve(verts.size() * 3);
    for (const Vec3& v : verts) {
        Vec3 s = v * scale;
        data->vertices.insert(data->vertices.end(), {s.x, s.y, s.z});
    }
    if (idx.size() % 3 != 0)
        logWarning(where(c) + ": " + std::to_string(idx.size()) + " indices is not a whole number of triangles; the rest is ignored");
    int skipped = 0;
    const int n = static_cast<int>(verts.size());
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        int a = idx[t], b = idx[t + 1], e = idx[t + 2];
        bool inRange = a >= 0 && a < n && b >= 0 && b < n && e >= 0 && e < n;
        if (!inRange || !finiteSize(verts[a]) || !finiteSize(verts[b]) || !finiteSize(verts[e])) {
            ++skipped;
            continue;
        }
        data->indices.insert(data->indices.end(), {a, b, e});
    }
    if (skipped > 0)
        logWarning(where(c) + ": " + std::to_string(skipped) + " triangles name a missing vertex or bad numbers; left out");
    if (data->indices.empty()) {
        logWarning(where(c) + ": the mesh has no triangles; it collides with nothing");
        return nullptr;
    }
    data->array = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(data->indices.size() / 3), data->indices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(verts.size()), data->vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
    btVector3 lo, hi;
    meshBounds(*data, lo, hi);
    data->array->setPremadeAabb(lo, hi);
    auto shape = std::make_unique<MeshShape>(data->array.get());
    mesh = std::move(data);
    return shape;
}

}  // namespace

void buildTreeIfNeeded(btCollisionShape& shape) {
    if (shape.getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE) return;
    auto& mesh = static_cast<btBvhTriangleMeshShape&>(shape);
    if (!mesh.getOptimizedBvh()) mesh.buildOptimizedBvh();
}

std::unique_ptr<btCollisionShape> makeShape(const Collider& c, const Vec3& scaleIn, std::unique_ptr<MeshData>& mesh) {
    mesh.reset();
    const ShapeDesc d = c.shape();
    Vec3 scale = finiteSize(scaleIn) ? glm::abs(scaleIn) : Vec3(1);
    switch (d.kind) {
        case ShapeDesc::Kind::Box: {
            Vec3 half = d.size * scale * 0.5f;
            half = {positive(half.x, c, "size.x"), positive(half.y, c, "size.y"), positive(half.z, c, "size.z")};
            return std::make_unique<btBoxShape>(toBt(half));
        }
        case ShapeDesc::Kind::Sphere: {
            float s = std::max({scale.x, scale.y, scale.z});
            return std::make_unique<btSphereShape>(positive(d.radius * s, c, "radius"));
        }
        case ShapeDesc::Kind::Capsule: {
            int axis = std::clamp(d.axis, 0, 2);
            float along = scale[axis];
            float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            float r = positive(d.radius * across, c, "radius");
            float h = std::isfinite(d.height) ? std::fabs(d.height * along) : 2.f * r;
            float cylinder = std::max(0.f, h - 2.f * r);
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
            return std::make_unique<btCapsuleShape>(r, cylinder);
        }
        case ShapeDesc::Kind::Mesh:
            return makeMesh(c, d, scale, mesh);
    }
    return nullptr;
}

}  // namespace kb::detail
