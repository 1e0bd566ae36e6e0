// Wheel-like rays against a triangle mesh through the kept regions report
// exactly what Bullet's own ray test of the whole tree reports: the same hits,
// in the same order, to the bit, as the rays wander, tilt, land on shared
// edges and corners, cross the region's edge and the mesh moves.

#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/physics/MeshRayCache.h"

namespace {

// Every result a ray reports, in order, with the closest-hit rule of
// Bullet's ClosestRayResultCallback (each report lowers the bound).
struct MeshRayRecorder : btCollisionWorld::RayResultCallback {
    struct Report {
        const btCollisionObject* object;
        int part, triangle;
        btScalar fraction;
        btVector3 normal;
    };
    std::vector<Report> reports;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        EXPECT_TRUE(normalInWorldSpace);
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        reports.push_back({r.m_collisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_shapePart : -9,
                           r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -9, r.m_hitFraction,
                           r.m_hitNormalLocal});
        return r.m_hitFraction;
    }
};

bool sameFloatBits(btScalar a, btScalar b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A bumpy 40 m square of 1 m cells with a kerb (a 0.15 m step with its wall)
// across it, so rays meet slopes, shared edges, corners and walls.
struct BumpyGround {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::vector<short> shortIndices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
    btCollisionObject object;

    explicit BumpyGround(bool shortIndexType = false) {
        const int n = 40;
        auto height = [](int i, int j) {
            float h = 0.05f * std::sin(0.7f * static_cast<float>(i)) * std::cos(0.45f * static_cast<float>(j));
            return j >= 20 ? h + 0.15f : h;  // the kerb
        };
        auto vertex = [&](float x, float y, float z) {
            vertices.insert(vertices.end(), {x, y, z});
            return static_cast<int>(vertices.size() / 3 - 1);
        };
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                // The kerb's top starts at row 20: its cells do not share the
                // lower rows' vertices, and a wall joins the two.
                float x0 = static_cast<float>(i) - 20, z0 = static_cast<float>(j) - 20;
                int a = vertex(x0, height(i, j), z0), b = vertex(x0 + 1, height(i + 1, j), z0);
                int c = vertex(x0 + 1, j == 19 ? height(i + 1, 19) : height(i + 1, j + 1), z0 + 1);
                int d = vertex(x0, j == 19 ? height(i, 19) : height(i, j + 1), z0 + 1);
                indices.insert(indices.end(), {a, c, b, a, d, c});
            }
        for (int i = 0; i < n; ++i) {
            float x0 = static_cast<float>(i) - 20;
            int a = vertex(x0, height(i, 19), 0), b = vertex(x0 + 1, height(i + 1, 19), 0);
            int c = vertex(x0 + 1, height(i + 1, 20), 0), d = vertex(x0, height(i, 20), 0);
            indices.insert(indices.end(), {a, b, c, a, c, d});
        }
        if (shortIndexType) {
            shortIndices.assign(indices.begin(), indices.end());
            btIndexedMesh part;
            part.m_numTriangles = static_cast<int>(shortIndices.size() / 3);
            part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(shortIndices.data());
            part.m_triangleIndexStride = 3 * sizeof(short);
            part.m_numVertices = static_cast<int>(vertices.size() / 3);
            part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices.data());
            part.m_vertexStride = 3 * sizeof(btScalar);
            array = std::make_unique<btTriangleIndexVertexArray>();
            array->addIndexedMesh(part, PHY_SHORT);
        } else {
            array = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(indices.size() / 3), indices.data(), static_cast<int>(3 * sizeof(int)),
                static_cast<int>(vertices.size() / 3), vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
        }
        shape = std::make_unique<btBvhTriangleMeshShape>(array.get(), true);
        object.setCollisionShape(shape.get());
        place(btVector3(3.25f, 0.5f, -7.75f), btQuaternion(btVector3(0, 1, 0), 0.3f));
    }
    void place(const btVector3& at, const btQuaternion& turn) { object.setWorldTransform(btTransform(turn, at)); }
};

// Runs one ray both ways and expects the same reports to the bit.
void expectSameMeshRay(kb::detail::MeshRayCache& cache, int slot, const btVector3& from, const btVector3& to, BumpyGround& g,
                int& hits) {
    MeshRayRecorder bullet, kept;
    btTransform fromT = btTransform::getIdentity(), toT = btTransform::getIdentity();
    fromT.setOrigin(from);
    toT.setOrigin(to);
    btCollisionWorld::rayTestSingle(fromT, toT, &g.object, g.shape.get(), g.object.getWorldTransform(), bullet);
    ASSERT_TRUE(cache.rayTest(slot, from, to, g.object, kept));
    ASSERT_EQ(kept.reports.size(), bullet.reports.size()) << "ray from " << from.x() << " " << from.z();
    for (size_t i = 0; i < bullet.reports.size(); ++i) {
        const auto &a = kept.reports[i], &b = bullet.reports[i];
        EXPECT_EQ(a.object, b.object);
        EXPECT_EQ(a.part, b.part);
        EXPECT_EQ(a.triangle, b.triangle);
        EXPECT_TRUE(sameFloatBits(a.fraction, b.fraction)) << a.fraction << " against " << b.fraction;
        for (int k = 0; k < 3; ++k) EXPECT_TRUE(sameFloatBits(a.normal[k], b.normal[k]));
    }
    hits += !bullet.reports.empty();
}

TEST(MeshRayCache, WheelRaysReportWhatTheWholeTreeReports) {
    BumpyGround g;
    kb::detail::MeshRayCache cache;
    int rays = 0, hits = 0;
    // Six wheels driving across the kerb and back in steps of 0.3 m, the
    // rays tilting as a body rolls, then standing still.
    for (int step = 0; step < 240; ++step) {
        const float s = static_cast<float>(step < 200 ? step : 200);
        const float along = -15.f + 0.3f * s * (step < 100 ? 1.f : -1.f) + (step >= 100 ? 60.f : 0.f);
        const float tilt = 0.04f * std::sin(0.2f * s);
        for (int wheel = 0; wheel < 6; ++wheel) {
            btVector3 from(-4.f + 2.f * static_cast<float>(wheel % 2) * 4.f + 0.1f * s, 1.2f, along + 3.f * (wheel / 2));
            btVector3 to = from + btVector3(tilt, -1.6f, -tilt * 0.5f);
            expectSameMeshRay(cache, wheel, from, to, g, hits);
            ++rays;
        }
    }
    // Rays straight down through the mesh's own vertices and along its
    // shared edges (ties between triangles), and one far outside it.
    const btTransform& pose = g.object.getWorldTransform();
    for (int i = -5; i <= 5; ++i) {
        btVector3 corner = pose * btVector3(static_cast<float>(i), 0.f, static_cast<float>(i));
        expectSameMeshRay(cache, 6, corner + btVector3(0, 1, 0), corner - btVector3(0, 1, 0), g, hits);
        btVector3 edge = pose * btVector3(static_cast<float>(i) + 0.5f, 0.f, 0.5f + static_cast<float>(i));
        expectSameMeshRay(cache, 7, edge + btVector3(0, 1, 0), edge - btVector3(0, 1, 0), g, hits);
        rays += 2;
    }
    expectSameMeshRay(cache, 0, btVector3(500, 1, 500), btVector3(500, -1, 500), g, hits);
    EXPECT_GT(hits, rays / 2);  // the rays did meet the ground
    // The regions were kept: far fewer made than rays cast.
    EXPECT_LT(cache.regionsMade(), static_cast<std::uint64_t>(rays / 3));
}

TEST(MeshRayCache, AMovedMeshIsTestedWhereItIsNow) {
    BumpyGround g;
    kb::detail::MeshRayCache cache;
    int hits = 0;
    const btVector3 from(1.f, 1.5f, 2.f), to(1.f, -1.5f, 2.f);
    expectSameMeshRay(cache, 0, from, to, g, hits);
    g.place(btVector3(0.f, -0.4f, 0.f), btQuaternion(btVector3(0, 0, 1), 0.1f));
    expectSameMeshRay(cache, 0, from, to, g, hits);
    g.place(btVector3(200.f, 0.f, 0.f), btQuaternion::getIdentity());  // out from under the ray
    expectSameMeshRay(cache, 0, from, to, g, hits);
    EXPECT_EQ(hits, 2);
}

TEST(MeshRayCache, LeavesMeshesItCannotReadToTheUsualTest) {
    BumpyGround g(/*shortIndexType=*/true);
    kb::detail::MeshRayCache cache;
    MeshRayRecorder r;
    EXPECT_FALSE(cache.rayTest(0, btVector3(0, 1, 0), btVector3(0, -1, 0), g.object, r));
    EXPECT_TRUE(r.reports.empty());
    btBoxShape box(btVector3(1, 1, 1));
    btCollisionObject solid;
    solid.setCollisionShape(&box);
    EXPECT_FALSE(cache.rayTest(0, btVector3(0, 2, 0), btVector3(0, -2, 0), solid, r));
}

}  // namespace
