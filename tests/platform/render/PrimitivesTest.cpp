/*
 * Checks generated meshes by their geometry instead of against stored vertex lists. One
 * parameterised test runs over a table of shapes, building each mesh when its case runs, and the
 * tests after it pin what is particular to one builder: which way the quad faces, the box's side
 * uvs, road strips, appending and recalculated normals. A triangle's facing is judged by cross(b -
 * a, c - a), which must point to its visible side.
 */
#include <gtest/gtest.h>

#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Primitives.h"

namespace {

using kb::MeshPtr;
using kb::Vec2;
using kb::Vec3;
namespace prim = kb::primitives;

struct PrimitiveCase {
    // Becomes part of the test's name, so two cases must still differ once spaces and punctuation
    // have turned into underscores.
    const char* name;
    std::function<MeshPtr()> make;
    // A flat shape has 0 on its thin axis: y for the plane, z for the quad.
    Vec3 size;  // expected extent of the bounds
};

class PrimitiveShapes : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveShapes, ChannelsAreCompleteAndTrianglesFaceOutward) {
    MeshPtr m = GetParam().make();
    ASSERT_TRUE(m);
    ASSERT_FALSE(m->indices.empty());
    ASSERT_EQ(m->indices.size() % 3, 0u);
    ASSERT_EQ(m->normals.size(), m->positions.size());
    ASSERT_EQ(m->uvs.size(), m->positions.size());
    EXPECT_GT(m->version, 0);
    for (const Vec3& n : m->normals) EXPECT_NEAR(glm::length(n), 1.f, 1e-4f);

    auto [lo, hi] = m->bounds();
    Vec3 expected = GetParam().size;
    // Compares the extent only, not the position. A round shape reaches its full diameter on both
    // x and z only if ring vertices lie on both axes, which segment counts divisible by four, such
    // as 12 and 16, allow.
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(hi[a] - lo[a], expected[a], 1e-3f) << "axis " << a;

    for (size_t t = 0; t < m->indices.size(); t += 3) {
        uint32_t a = m->indices[t], b = m->indices[t + 1], c = m->indices[t + 2];
        // Checked before the positions are read: a bad index has to end the test here, not read
        // past the array.
        ASSERT_LT(std::max({a, b, c}), m->positions.size());
        const Vec3 &pa = m->positions[a], &pb = m->positions[b], &pc = m->positions[c];
        // The length is twice the triangle's area, so 0 means that corners coincide or lie on one
        // line.
        Vec3 face = glm::cross(pb - pa, pc - pa);
        ASSERT_GT(glm::length(face), 0.f) << "degenerate triangle " << t / 3;
        // The winding agrees with the normals, and (all shapes here being
        // convex around the origin, or flat) the face points away from it.
        EXPECT_GT(glm::dot(face, m->normals[a] + m->normals[b] + m->normals[c]), 0.f) << "triangle " << t / 3;
        Vec3 centroid = (pa + pb + pc) / 3.f;
        // A centroid at the origin gives no outward direction to compare with. Flat shapes through
        // the origin give a dot product of 0, hence GE below.
        if (glm::length(centroid) > 1e-4f) {
            EXPECT_GE(glm::dot(face, centroid), 0.f) << "triangle " << t / 3;
        }
    }
}

// The capsule's height includes its caps: 1.8 in, 1.8 expected. With radius 0.5 and height 0.5 the
// height is less than the diameter, and the expected result is a sphere 1 across.
INSTANTIATE_TEST_SUITE_P(
    All, PrimitiveShapes,
    ::testing::Values(PrimitiveCase{"box", [] { return prim::box({2, 3, 12}); }, {2, 3, 12}},
                      PrimitiveCase{"plane", [] { return prim::plane({10, 20}, 4); }, {10, 0, 20}},
                      PrimitiveCase{"quad", [] { return prim::quad({2, 1}); }, {2, 1, 0}},
                      PrimitiveCase{"cylinder", [] { return prim::cylinder(0.5f, 0.3f, 16); }, {1, 0.3f, 1}},
                      PrimitiveCase{"cone", [] { return prim::cone(0.5f, 1.2f, 12); }, {1, 1.2f, 1}},
                      PrimitiveCase{"sphere", [] { return prim::sphere(1.f, 12, 8); }, {2, 2, 2}},
                      PrimitiveCase{"capsule", [] { return prim::capsule(0.3f, 1.8f, 12, 4); }, {0.6f, 1.8f, 0.6f}},
                      PrimitiveCase{"short capsule is a sphere", [] { return prim::capsule(0.5f, 0.5f); }, {1, 1, 1}}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            {
            // GoogleTest names take only letters, digits and underscores. The cast matters because
            // isalnum is undefined for negative char values.
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return n;
    });

TEST(Primitives, QuadFacesACameraLookingAlongZ) {
    MeshPtr q = prim::quad();
    for (const Vec3& n : q->normals) EXPECT_EQ(n, Vec3(0, 0, -1));
}

TEST(Primitives, BoxSideTexturesReadLeftToRightFromOutside) {
    // A livery on the bus must not be mirrored on either side: on every side
    // face, u grows toward the right of someone facing that side.
    MeshPtr b = prim::box({2, 2, 2});
    int checked = 0;
    for (size_t i = 0; i < b->positions.size(); ++i) {
        Vec3 n = b->normals[i];
        // Skips the top and bottom, where "right of the viewer" has no fixed meaning.
        if (std::fabs(n.y) > 0.5f) continue;
        // For the face with n = (0, 0, -1) the viewer looks along +z, and (0, 1, 0) x (0, 0, 1) =
        // (1, 0, 0), so vertices at positive x need u above 0.5.
        Vec3 viewerRight = glm::cross(Vec3(0, 1, 0), -n);  // left-handed: right = up x forward
        float along = glm::dot(b->positions[i], viewerRight);
        EXPECT_EQ(b->uvs[i].x > 0.5f, along > 0) << "vertex " << i;
        EXPECT_EQ(b->uvs[i].y > 0.5f, b->positions[i].y > 0) << "vertex " << i;
        ++checked;
    }
    // Four side faces of four vertices each; without this the test would pass if the loop skipped
    // everything.
    EXPECT_EQ(checked, 16);
}

TEST(RoadStrip, StraightRoadSpansItsWidthWithUvsAlongTheLength) {
    MeshPtr r = prim::roadStrip({{0, 0, 0}, {0, 0, 30}}, 4.f, 10.f);
    ASSERT_EQ(r->positions.size(), 4u);
    ASSERT_EQ(r->indices.size(), 6u);
    for (size_t i = 0; i < r->positions.size(); ++i) {
        // Driving along +z the left edge (u = 0) is at -x.
        EXPECT_FLOAT_EQ(r->positions[i].x, r->uvs[i].x == 0.f ? -2.f : 2.f);
        // At 10 m per repeat, v runs from 0 at the start to 3 at z = 30.
        EXPECT_FLOAT_EQ(r->uvs[i].y, r->positions[i].z / 10.f);
    }
    for (size_t t = 0; t < r->indices.size(); t += 3) {
        const auto& p = r->positions;
        Vec3 face = glm::cross(p[r->indices[t + 1]] - p[r->indices[t]], p[r->indices[t + 2]] - p[r->indices[t]]);
        EXPECT_GT(face.y, 0.f);
    }
}

TEST(RoadStrip, CornersKeepTheWidthOnBothLegs) {
    MeshPtr r = prim::roadStrip({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}}, 4.f);
    ASSERT_EQ(r->positions.size(), 6u);
    // The corner pair (2, 3) lies 2 m from the centre line of each leg.
    for (int i : {2, 3}) {
        // Both corner points are 2 m off in x and in z, so they sit about 2.83 m from the centre
        // point (0, 0, 10); at only 2 m the road would narrow in the bend.
        const Vec3& p = r->positions[i];
        EXPECT_NEAR(std::fabs(p.x - 0.f), 2.f, 1e-4f);   // first leg runs along x = 0
        EXPECT_NEAR(std::fabs(p.z - 10.f), 2.f, 1e-4f);  // second leg along z = 10
    }
    EXPECT_FLOAT_EQ(r->uvs[5].y, 2.f);  // 20 m along at 10 m per repeat
}

TEST(RoadStrip, DegenerateInputGivesAnEmptyMesh) {
    EXPECT_TRUE(prim::roadStrip({}, 4.f)->positions.empty());
    EXPECT_TRUE(prim::roadStrip({{1, 0, 1}, {1, 0, 1}}, 4.f)->positions.empty());
    EXPECT_TRUE(prim::roadStrip({{0, 0, 0}, {0, 0, 5}}, 0.f)->positions.empty());
    // Repeated points in the middle are skipped, not turned into NaN corners.
    MeshPtr r = prim::roadStrip({{0, 0, 0}, {0, 0, 5}, {0, 0, 5}, {0, 0, 9}}, 2.f);
    // Three distinct points remain of the four, with a left and right vertex for each.
    ASSERT_EQ(r->positions.size(), 6u);
    for (const Vec3& p : r->positions) EXPECT_FALSE(std::isnan(p.x));
}

TEST(MeshAppend, TransformsPartsAndKeepsWindingUnderMirroring) {
    kb::Mesh merged;
    prim::append(merged, *prim::box({1, 1, 1}), glm::translate(kb::Mat4(1.f), Vec3(10, 0, 0)));
    // A negative scale on one axis turns triangles inside out, so append has to reverse their
    // index order for the facing test below to hold.
    prim::append(merged, *prim::box({1, 1, 1}), glm::scale(kb::Mat4(1.f), Vec3(-1, 1, 1)));
    EXPECT_EQ(merged.positions.size(), 48u);
    EXPECT_EQ(merged.version, 2);
    auto [lo, hi] = merged.bounds();
    // The moved box spans x from 9.5 to 10.5 and the mirrored one from -0.5 to 0.5.
    EXPECT_FLOAT_EQ(hi.x, 10.5f);
    EXPECT_FLOAT_EQ(lo.x, -0.5f);
    for (size_t t = 0; t < merged.indices.size(); t += 3) {
        uint32_t a = merged.indices[t], b = merged.indices[t + 1], c = merged.indices[t + 2];
        Vec3 face = glm::cross(merged.positions[b] - merged.positions[a], merged.positions[c] - merged.positions[a]);
        EXPECT_GT(glm::dot(face, merged.normals[a]), 0.f) << "triangle " << t / 3;
    }
}

TEST(MeshAppend, RecalculatedNormalsFollowTheWinding) {
    kb::Mesh m;
    // (0, 0, 1) x (1, 0, 0) = (0, 1, 0), so this order of corners must give normals pointing up.
    m.positions = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    m.indices = {0, 1, 2};
    prim::recalculateNormals(m);
    ASSERT_EQ(m.normals.size(), 3u);
    for (const Vec3& n : m.normals) EXPECT_NEAR(n.y, 1.f, 1e-6f);
}

}  // namespace
