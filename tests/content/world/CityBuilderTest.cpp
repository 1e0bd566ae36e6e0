// The built city: drivable roads, terrain that fails a bus beside them, shelters
// on the pavement at every stop.

#include <gtest/gtest.h>

#include "content/ContentError.h"
#include "content/ContentPaths.h"
#include "content/world/CityBuilder.h"
#include "content/world/CityMap.h"
#include "content/world/CityShadowRange.h"
#include "content/world/CityShadows.h"
#include "content/world/GroundShadow.h"
#include "platform/app/Application.h"
#include "platform/render/Camera.h"
#include "content/world/ContactShadows.h"
#include "content/world/RoadLayout.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"
#include "tests/content/world/CityFixtures.h"

using content::CityMap;
using content::Plan;

namespace {

// Tag of the terrain that fails a bus. The tests compare it with the tag of the object whose
// collider a cast meets first.
constexpr const char* kGround = "GroundCollider";

/// The shipped city, built once for the whole suite (it is static content).
class BuiltCity : public ::testing::Test {
protected:
    // The tests of this suite share one runtime and one city, so a test that adds objects or
    // changes settings must put them back. No frame has run when the first test starts, so the
    // colliders' placements are handed to the physics world here, before any cast.
    static void SetUpTestSuite() {
        rt_ = new kb::Runtime();
        city_ = new CityMap(content::loadCityMap(content::dataDir() / "city.json"));
        root_ = &content::buildCity(*rt_, *city_);
        rt_->get<kb::PhysicsWorld>().syncTransforms();
    }
    static void TearDownTestSuite() {
        delete rt_;
        delete city_;
    }

    /// What a line cast straight down at (x, z) meets first.
    struct Ground {
        // A miss leaves y at 0 and the tag empty. Since 0 is also the height of the road, the
        // route test asserts hit before it looks at the other fields.
        bool hit = false;
        float y = 0;
        std::string tag, object;
    };
    // A Plan's y is the world's z. The line runs from 5 m above the road to 1 m below it, so
    // whatever lies higher than 5 m is not seen.
    static Ground below(Plan p) { return cast({p.x, 5, p.y}, {p.x, -1, p.y}); }
    static Ground cast(kb::Vec3 from, kb::Vec3 to, const kb::GameObject* ignore = nullptr) {
        kb::RaycastHit hit;
        Ground g;
        kb::LineCastOptions options;
        options.ignore = ignore;
        if (!rt_->get<kb::PhysicsWorld>().lineCast(from, to, options, hit) || !hit.collider) return g;
        g.hit = true;
        g.y = hit.point.y;
        g.tag = hit.collider->gameObject().tag();
        g.object = hit.collider->gameObject().name();
        return g;
    }

    // Static because googletest makes a new fixture object for each test, while the city has to
    // outlive them. root_ belongs to the runtime and goes with it, so it is not deleted
    // separately.
    static kb::Runtime* rt_;
    static CityMap* city_;
    static kb::GameObject* root_;
};

kb::Runtime* BuiltCity::rt_ = nullptr;
CityMap* BuiltCity::city_ = nullptr;
kb::GameObject* BuiltCity::root_ = nullptr;

TEST_F(BuiltCity, EverythingHangsUnderOneRootWithMeshesAndMaterials) {
    EXPECT_EQ(root_->name(), "City");
    EXPECT_EQ(rt_->find("City"), root_);
    auto renderers = root_->getComponentsInChildren<kb::MeshRenderer>();
    ASSERT_FALSE(renderers.empty());
    for (auto* r : renderers) {
        ASSERT_TRUE(r->mesh) << r->gameObject().name();
        EXPECT_FALSE(r->mesh->indices.empty()) << r->gameObject().name();
        EXPECT_NE(r->material(), nullptr) << r->gameObject().name();
    }
}

TEST_F(BuiltCity, FacadeMeshesComeInTheOrderTheirMaterialsWereFirstUsed) {
    // Facade materials are numbered as they are made, so the n-th merged
    // facade mesh carries material n; an order by address would not.
    kb::GameObject* buildings = rt_->find("Buildings");
    ASSERT_NE(buildings, nullptr);
    int n = 0;
    // n advances on facades alone, so other children of "Buildings" may stand between them without
    // upsetting the numbering.
    for (kb::Transform* child : buildings->transform().children()) {
        if (child->gameObject().name().rfind("Facades ", 0) != 0) continue;
        const kb::Material* m = child->gameObject().getComponent<kb::MeshRenderer>()->material();
        ASSERT_NE(m, nullptr);
        // Appended, not `" " + ...`: GCC 12 at -O3 warns falsely of that form here.
        const std::string suffix = std::string(" ").append(std::to_string(n));
        EXPECT_EQ(child->gameObject().name(), "Facades " + std::to_string(n));
        // The space in the suffix keeps a material ending in "11" from passing as number 1, and
        // the strict size check asks for some name in front of the number.
        EXPECT_TRUE(m->name.size() > suffix.size() && m->name.ends_with(suffix)) << m->name << " on facade " << n;
        ++n;
    }
    // Demands three facades or more, since one or two would say little about order.
    EXPECT_GT(n, 2);
}

TEST_F(BuiltCity, RoadsAreDrivableAndNeverGroundColliderAlongAnyRoute) {
    // Every segment, both lanes, and round every corner and bend a bus can take.
    std::vector<std::vector<std::string>> routes;
    // Both directions are listed because the waypoints depend on which way the route is travelled.
    for (const auto& s : city_->segments) routes.push_back({s.from, s.to}), routes.push_back({s.to, s.from});
    content::RoadLayout layout(*city_);
    for (size_t n = 0; n < city_->nodes.size(); ++n) {
        const auto& arms = layout.arms()[n];
        // Pairs each arm of a node with every other arm, leaving out a turn back into the same
        // one. A junction of three arms gives 3 x 2 = 6 routes, and a dead end gives none.
        for (const auto& in : arms)
            for (const auto& out : arms)
                if (&in != &out)
                    routes.push_back({city_->nodes[in.otherNode].name, city_->nodes[n].name, city_->nodes[out.otherNode].name});
    }
    int samples = 0;
    for (const auto& route : routes) {
        for (float lane : {2.5f, 0.5f}) {
            for (const kb::Vec3& p : content::laneWaypoints(*city_, route, lane)) {
                Ground g = below(content::toPlan(p));
                ASSERT_TRUE(g.hit) << route[0] << " " << route[1] << " at " << p.x << "," << p.z;
                EXPECT_NE(g.tag, kGround) << g.object << " at " << p.x << "," << p.z;
                EXPECT_NEAR(g.y, 0.f, 1e-3f) << g.object << " at " << p.x << "," << p.z;
                ++samples;
            }
        }
    }
    // Keeps the test from passing on empty waypoint lists, where the loops above would check
    // nothing.
    EXPECT_GT(samples, 1000);
}

TEST_F(BuiltCity, BesideEveryRoadThePavementIsSafeAndTheVergeBehindItFails) {
    for (size_t s = 0; s < city_->segments.size(); ++s) {
        SCOPED_TRACE("segments[" + std::to_string(s) + "]");
        content::RoadLayout layout(*city_);
        auto [a, b] = layout.straightPart(int(s));
        Plan d = glm::normalize(b - a);
        float h = city_->segments[s].width * 0.5f;
        // Fractions of the straight part, kept away from both its ends.
        for (float t : {0.1f, 0.5f, 0.9f}) {
            Plan centre = a + (b - a) * t;
            for (Plan side : {content::rightOf(d), content::leftOf(d)}) {
                // One metre beyond the road's edge. On a road 10 m wide h is 5, so the probe lands
                // 6 m from the centre line; with a pavement 3 m wide, the verge probe below lands
                // at 5 + 3 + 0.5 = 8.5 m.
                Ground pavement = below(centre + side * (h + 1));
                EXPECT_NE(pavement.tag, kGround) << pavement.object;
                EXPECT_NEAR(pavement.y, city_->kerbHeight, 1e-3f) << pavement.object;

                Ground verge = below(centre + side * (h + city_->pavementWidth + 0.5f));
                EXPECT_EQ(verge.tag, kGround) << verge.object;
                EXPECT_NEAR(verge.y, city_->vergeHeight, 1e-3f) << verge.object;

                // A bus body running off the road sideways meets the verge's wall,
                // whether its underside rides at road height (0.45 m up) or has
                // climbed the kerb (0.15 m more); the kerb passes below it. (A shelter
                // in the way at a stop is left out here.)
                Plan from = centre + side * 2.5f, to = centre + side * (h + city_->pavementWidth + 3);
                // The lines run just above the two undersides: 0.5 m against 0.45 m on the road,
                // and 0.7 m against 0.45 + 0.15 = 0.6 m on the kerb. A kerb or verge of another
                // height calls for other values here.
                for (float underside : {0.5f, 0.7f}) {
                    Ground body = cast(content::fromPlan(from, underside), content::fromPlan(to, underside),
                                       &root_->transform().find("Stops")->gameObject());
                    // A miss leaves the tag empty, so this also proves that the line met something
                    // before its end.
                    EXPECT_EQ(body.tag, kGround) << body.object;
                }
            }
        }
    }
}

TEST_F(BuiltCity, EveryStopHasAShelterAndASignOnThePavementBesideItsBay) {
    kb::Transform* stops = root_->transform().find("Stops");
    ASSERT_NE(stops, nullptr);
    for (const auto& stop : city_->stops) {
        SCOPED_TRACE(stop.name);
        kb::Transform* shelter = stops->find("Stop " + stop.name + "/Shelter");
        kb::Transform* sign = stops->find("Stop " + stop.name + "/Sign");
        ASSERT_NE(shelter, nullptr);
        ASSERT_NE(sign, nullptr);
        const auto* seg = city_->segmentBetween(stop.segmentFrom, stop.segmentTo);
        Plan from = content::toPlan(city_->node(stop.segmentFrom)->position);
        Plan travel = glm::normalize(content::toPlan(city_->node(stop.segmentTo)->position) - from);
        for (kb::Transform* t : {shelter, sign}) {
            Plan p = content::toPlan(t->position());
            // Signed distance from the line between the segment's nodes, positive to the right of
            // travel. The next value is measured along the travel direction from the middle of the
            // bay, so it is negative behind it.
            float lateral = glm::dot(p - from, content::rightOf(travel));
            float along = glm::dot(p - content::toPlan(stop.bayCentre), travel);
            // On the pavement on the bay's side (right of the traffic), beside the bay.
            EXPECT_GT(lateral, seg->width * 0.5f + 0.3f) << t->gameObject().name();
            EXPECT_LT(lateral, seg->width * 0.5f + city_->pavementWidth) << t->gameObject().name();
            // Half the length to either side of the centre: a 20 m bay allows 10 m forward and 10
            // m back.
            EXPECT_LE(std::fabs(along), stop.bayLength * 0.5f) << t->gameObject().name();
            EXPECT_NEAR(t->position().y, city_->kerbHeight, 1e-3f);
        }
        // The shelter has walls to bump into, and passengers wait on solid pavement.
        EXPECT_FALSE(shelter->gameObject().getComponents<kb::Collider>().empty());
        Ground wait = below(content::toPlan(stop.waitingPoint));
        EXPECT_NE(wait.tag, kGround) << wait.object;
        // The height check matters beside the tag check, because a cast that met nothing would
        // also carry a tag other than kGround.
        EXPECT_NEAR(wait.y, city_->kerbHeight, 1e-3f) << wait.object;
        // The bay itself is clear road.
        Ground bay = below(content::toPlan(stop.bayCentre));
        EXPECT_NEAR(bay.y, 0.f, 1e-3f) << bay.object;
    }
}

TEST_F(BuiltCity, EveryTreeAndBuildingHasAContactShadowInTheTileItStandsIn) {
    kb::Transform* shadows = root_->transform().find("Shadows");
    ASSERT_TRUE(shadows);
    // Each shadow's core vertex (v = 0) marks where it sits; a tree's is its
    // trunk's foot, a building's the corners of its footprint.
    size_t cores = 0, tiles = 0;
    for (auto* r : shadows->gameObject().getComponentsInChildren<kb::MeshRenderer>()) {
        ++tiles;
        EXPECT_EQ(r->material(), content::contactShadowMaterial().get());
        const auto [lo, hi] = r->mesh->bounds();
        // The allowance of 60 m is for shadows that belong to a tile by where they stand but
        // spread past its border.
        EXPECT_LT(hi.x - lo.x, content::kShadowTileSize + 60.f) << "one tile, and what reaches over its edges";
        EXPECT_LT(hi.z - lo.z, content::kShadowTileSize + 60.f);
        for (size_t i = 0; i < r->mesh->uvs.size(); ++i)
            if (r->mesh->uvs[i].y < 0.05f) ++cores;
    }
    EXPECT_GT(tiles, 1u);
    // One core for a tree and four for a building, so 10 trees and 3 buildings make 10 + 4 * 3 =
    // 22. Comparing the total also catches a shadow entered in two tiles.
    EXPECT_EQ(cores, city_->trees.size() + 4 * city_->buildings.size());
    // The count alone could hide a misplaced shadow, so each tree is searched for by position, to
    // within a millimetre on x and z. The core must also lie above the verge, or the ground would
    // cover it. Vertex positions are compared directly with map positions, so the tile meshes have
    // to stay in world coordinates.
    for (const auto& t : city_->trees) {
        bool found = false;
        for (auto* r : shadows->gameObject().getComponentsInChildren<kb::MeshRenderer>())
            for (size_t i = 0; i < r->mesh->positions.size() && !found; ++i)
                found = r->mesh->uvs[i].y < 0.05f && std::fabs(r->mesh->positions[i].x - t.position.x) < 1e-3f &&
                        std::fabs(r->mesh->positions[i].z - t.position.z) < 1e-3f &&
                        r->mesh->positions[i].y > city_->vergeHeight;
        ASSERT_TRUE(found) << "tree at " << t.position.x << "," << t.position.z;
    }
}

TEST_F(BuiltCity, OnlyShadowTilesNearTheViewerAreDrawnAndNoneAtLowQuality) {
    auto* range = root_->transform().find("Shadows")->gameObject().getComponent<content::CityShadowRange>();
    ASSERT_TRUE(range);
    ASSERT_GT(range->tiles.size(), 4u);
    // Goes into the runtime that the suite shares, so it has to be destroyed again before the test
    // ends.
    kb::GameObject& eye = rt_->createObject("Viewer");
    eye.addComponent<kb::Camera>();
    const auto& tree = city_->trees.front();
    eye.transform().setPosition(tree.position + kb::Vec3(0, 5, 0));
    // The tiles are switched while a frame runs, so moving the viewer or changing the quality
    // shows in the renderers only after an advance.
    rt_->advanceFrame(1.0 / 60.0);
    int shown = 0;
    for (const auto& tile : range->tiles) {
        // Clamping gives the point of the tile's box closest to the viewer. With a box from x = 0
        // to 100 and the viewer at x = 130, that is x = 100, 30 m away along x; inside the box the
        // distance is 0.
        const kb::Vec3 nearest = glm::clamp(eye.transform().position(), tile.low, tile.high);
        const bool near = glm::length(nearest - eye.transform().position()) <= range->range;
        EXPECT_EQ(tile.renderer->enabled(), near);
        shown += near ? 1 : 0;
    }
    EXPECT_GE(shown, 1) << "the tile under the viewer";
    // At least one tile must be out of range, otherwise the comparison above would never have
    // tested a hidden one.
    EXPECT_LT(shown, static_cast<int>(range->tiles.size()));
    EXPECT_EQ(range->shownTiles(), shown);

    auto& app = rt_->get<kb::Application>();
    const int quality = app.qualityLevel();
    // One step below the first quality level that draws the shadows, while the viewer is still in
    // place, so the quality alone must bring the count to zero.
    app.setQualityLevel(content::kShadowsFromQuality - 1);
    rt_->advanceFrame(1.0 / 60.0);
    EXPECT_EQ(range->shownTiles(), 0);
    // Restored before the viewer goes, so that the last zero comes from the missing camera and not
    // from the low quality.
    app.setQualityLevel(quality);
    rt_->destroy(eye);  // gone at the end of this frame
    // The viewer still exists during this frame, so a second one is needed to see the tiles
    // without it. The tiles keep the state they are left in here, and the comparison with an
    // undrawn city reads their enabled flags if it runs later.
    rt_->advanceFrame(1.0 / 60.0);
    rt_->advanceFrame(1.0 / 60.0);
    EXPECT_EQ(range->shownTiles(), 0) << "no viewer, nothing to draw for";
}

TEST(CityBuilder, RefusesAMapThatFailsItsChecks) {
    citytest::TempFile file("city.json");
    CityMap city = content::loadCityMap(file.write(citytest::smallCity().dump()));
    // Added after loading, so the loader's own checks have already passed and buildCity has to
    // find the fault itself.
    city.segments.push_back({"west", "nowhere", 10});
    kb::Runtime rt;
    EXPECT_THROW(content::buildCity(rt, city), content::ContentError);
    // The refusal must leave no half-built city in the runtime.
    EXPECT_EQ(rt.find("City"), nullptr);
}

}  // namespace

namespace {

/// Walks two object trees side by side: the same objects with the same tags,
/// components and colliders; renderers may differ only where the run that
/// draws nothing left a mesh empty. Returns how many meshes were left empty.
int compareCityTrees(const kb::GameObject& drawn, const kb::GameObject& undrawn, std::string path = "") {
    // The path is taken by value, so each call extends its own copy and a failure names the
    // object's place in the tree.
    path += "/" + drawn.name();
    EXPECT_EQ(drawn.name(), undrawn.name()) << path;
    EXPECT_EQ(drawn.tag(), undrawn.tag()) << path;
    EXPECT_EQ(drawn.activeSelf(), undrawn.activeSelf()) << path;
    EXPECT_EQ(drawn.transform().localPosition(), undrawn.transform().localPosition()) << path;
    int emptied = 0;
    const auto& a = drawn.components();
    const auto& b = undrawn.components();
    EXPECT_EQ(a.size(), b.size()) << path;
    // A size mismatch is reported without ending the function, so the smaller size keeps the
    // indexing in bounds. Components are paired by position, which makes their order part of what
    // must match.
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        EXPECT_EQ(a[i]->typeName(), b[i]->typeName()) << path;
        if (auto* ca = dynamic_cast<const kb::MeshCollider*>(a[i].get())) {
            auto* cb = dynamic_cast<const kb::MeshCollider*>(b[i].get());
            EXPECT_TRUE(cb && ca->vertices() == cb->vertices() && ca->indices() == cb->indices()) << path;
        }
        if (auto* ra = dynamic_cast<const kb::MeshRenderer*>(a[i].get())) {
            auto* rb = dynamic_cast<const kb::MeshRenderer*>(b[i].get());
            // The differing types were reported above, and there is no second mesh to compare.
            if (!rb) continue;
            EXPECT_EQ(ra->mesh->name, rb->mesh->name) << path;
            EXPECT_EQ(ra->enabled(), rb->enabled()) << path;
            // Counts a mesh only when the drawn side has triangles and the other has none. A pair
            // that is empty on both sides takes the else branch, where the positions must still
            // agree.
            if (rb->mesh->indices.empty() && !ra->mesh->indices.empty()) ++emptied;
            else EXPECT_EQ(ra->mesh->positions, rb->mesh->positions) << path;
        }
    }
    const auto& kidsA = drawn.transform().children();
    const auto& kidsB = undrawn.transform().children();
    EXPECT_EQ(kidsA.size(), kidsB.size()) << path;
    // Children are paired by index too, so both runs must create them in the same order.
    for (size_t i = 0; i < std::min(kidsA.size(), kidsB.size()); ++i)
        emptied += compareCityTrees(kidsA[i]->gameObject(), kidsB[i]->gameObject(), path);
    return emptied;
}

}  // namespace

TEST_F(BuiltCity, ARunThatDrawsNothingBuildsTheSameObjectsAndCollidersButNoTreeShadeOrBuildingMeshes) {
    kb::Runtime headless;
    // Has to come before buildCity, which decides while building whether to fill these meshes.
    headless.setPresenting(false);
    const kb::GameObject& undrawn = content::buildCity(headless, *city_);
    const int emptied = compareCityTrees(*root_, undrawn);
    // The trunks and both kinds of crown, every shade tile, and the
    // buildings' walls (one mesh per facade) and roofs; their boxes stay.
    const kb::Transform* shadows = root_->transform().find("Shadows");
    const kb::Transform* buildings = root_->transform().find("Buildings");
    ASSERT_NE(shadows, nullptr);
    ASSERT_NE(buildings, nullptr);
    int buildingMeshes = 0;
    for (const kb::Transform* child : buildings->children()) {
        const std::string& name = child->gameObject().name();
        if (name.rfind("Facades ", 0) == 0 || name == "Roofs") ++buildingMeshes;
    }
    // One facade and the roofs at the least, so the sum below cannot hold with no building meshes
    // counted.
    EXPECT_GE(buildingMeshes, 2);
    // Three tree meshes, one for each shade tile and the building meshes. With 6 tiles, 4 facades
    // and the roofs that is 3 + 6 + 5 = 14. An exact match means that no other mesh was left
    // empty, so a new kind of mesh skipped in such a run must be added to this sum.
    EXPECT_EQ(emptied, 3 + static_cast<int>(shadows->children().size()) + buildingMeshes);
}
