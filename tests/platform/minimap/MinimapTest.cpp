// The minimap: items shown, hidden, disabled and removed; positions relative
// to the followed target and its heading; range, border clamping, zoom and
// the toggled root object.

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/minimap/Minimap.h"
#include "platform/minimap/MinimapItem.h"
#include "tests/support/RuntimeFixture.h"

namespace {

// Checks what the minimap reports for drawing, with no drawing involved: item blips and the line
// segments of roads and the route, in map coordinates where the centre is 0 and the borders are -1
// and 1. The fixture keeps three objects apart: the view that is shown or hidden, the map
// component, and the bus it follows. Tests place items in the world, change the bus, the zoom or
// the view, and ask the map again, since each answer is a snapshot. With the range of 100 and zoom
// 1, 50 m from the bus is 0.5 on the map.
class MinimapFixture : public kbtest::RuntimeFixture {
protected:
    kb::GameObject& view = rt.createObject("MapView");
    kb::Minimap& map = rt.createObject("MiniMap").addComponent<kb::Minimap>();
    kb::GameObject& bus = rt.createObject("Bus");

    void SetUp() override {
        map.root = kb::Handle<kb::GameObject>(view);
        map.range = 100.f;
        map.setTarget(&bus.transform());
    }
    kb::MinimapItem& item(const char* name, kb::Vec3 at) {
        auto& o = rt.createObject(name);
        o.transform().setPosition(at);
        return o.addComponent<kb::MinimapItem>();
    }
    /// The drawn item of that object, or nullptr.
    const kb::MinimapBlip* blip(const char* name) {
        // Kept in a member so that the returned pointer outlives this call. The next call replaces
        // the list, so a pointer must not be held across two lookups.
        blips_ = map.visibleItems();
        for (auto& b : blips_)
            if (b.item && b.item->gameObject().name() == name) return &b;
        return nullptr;
    }

private:
    std::vector<kb::MinimapBlip> blips_;
};

TEST_F(MinimapFixture, ItemsShowHideDisableAndRemove) {
    auto& pick = item("PickLocation_Map", {10, 0, 10});
    auto& drop = item("DropLocation_Map", {-10, 0, 10});
    EXPECT_TRUE(blip("PickLocation_Map"));
    EXPECT_TRUE(blip("DropLocation_Map"));

    drop.hideItem();
    EXPECT_FALSE(blip("DropLocation_Map"));
    drop.showItem();
    EXPECT_TRUE(blip("DropLocation_Map"));
    // Hides the item through its object, without touching the item's own hidden or disabled state.
    drop.gameObject().setActive(false);
    EXPECT_FALSE(blip("DropLocation_Map")) << "an inactive object is off the map";
    drop.gameObject().setActive(true);

    pick.disableItem();
    EXPECT_FALSE(blip("PickLocation_Map"));
    pick.enableItem();
    EXPECT_TRUE(blip("PickLocation_Map"));

    // The handle can be tested after the component is gone, which the plain reference pick cannot.
    kb::Handle<kb::MinimapItem> gone(pick);
    pick.destroyItem();
    EXPECT_FALSE(blip("PickLocation_Map")) << "gone from the map at once";
    // The item leaves the map at once, but the component itself is only destroyed by the time this
    // frame has run.
    frames(1);
    EXPECT_FALSE(gone) << "the item component is destroyed";
    EXPECT_NE(rt.find("PickLocation_Map"), nullptr) << "its object stays";
    EXPECT_TRUE(blip("DropLocation_Map"));
}

TEST_F(MinimapFixture, PositionsAreRelativeToTheTargetAndItsHeading) {
    bus.transform().setPosition({100, 0, 100});
    item("Ahead", {150, 0, 100});  // 50 m east of the bus
    item("Behind", {100, 0, 80});  // 20 m south
    // Stands where the bus stands, so only its rotation is of interest.
    auto& arrow = item("Arrow", {100, 0, 100});
    arrow.rotateWithObject = true;
    bus.addComponent<kb::MinimapItem>();

    map.rotateWithTarget = false;
    ASSERT_TRUE(blip("Ahead"));
    // 50 m east over a range of 100 m; with the map not rotating, east is to the right.
    EXPECT_NEAR(blip("Ahead")->position.x, 0.5f, 1e-5);
    EXPECT_NEAR(blip("Ahead")->position.y, 0.f, 1e-5);
    EXPECT_NEAR(blip("Ahead")->distance, 50.f, 1e-4);

    bus.transform().setEulerAngles({0, 90, 0});  // facing east
    arrow.transform().setEulerAngles({0, 90, 0});
    map.rotateWithTarget = true;
    EXPECT_NEAR(blip("Ahead")->position.x, 0.f, 1e-5);
    EXPECT_NEAR(blip("Ahead")->position.y, 0.5f, 1e-5) << "east is up when the bus faces east";
    EXPECT_NEAR(blip("Behind")->position.x, 0.2f, 1e-5) << "south is then to the right";
    // The object's heading of 90 less the map's heading of 90 leaves 0.
    EXPECT_NEAR(blip("Arrow")->rotation, 0.f, 1e-3) << "an arrow along the heading points up";

    map.setZoom(2.f);
    // Zoom 2 halves the distance that fits on the map, so 50 m now reaches exactly to the border
    // and is still drawn.
    EXPECT_NEAR(blip("Ahead")->position.y, 1.f, 1e-5);
    map.setZoom(100.f);
    EXPECT_EQ(map.zoom(), kb::Minimap::kMaxZoom);
}

TEST_F(MinimapFixture, OutOfRangeItemsVanishOrHoldTheBorder) {
    item("FarShop", {0, 0, 300});
    auto& goal = item("Goal", {0, 0, -300});
    goal.clampToBorder = true;
    EXPECT_FALSE(blip("FarShop"));
    ASSERT_TRUE(blip("Goal"));
    // 300 m south is three times the range: the blip is held at -1, while its distance stays the
    // real one.
    EXPECT_TRUE(blip("Goal")->onBorder);
    EXPECT_NEAR(blip("Goal")->position.y, -1.f, 1e-5);
    EXPECT_NEAR(blip("Goal")->distance, 300.f, 1e-3);
}

TEST_F(MinimapFixture, TheRootToggleHidesTheMapAndALostTargetIsHarmless) {
    item("Stop", {5, 0, 5});
    ASSERT_TRUE(map.isShown());
    map.toggle();
    // The toggle works on the root object, so the map component stays active and can switch it
    // back on.
    EXPECT_FALSE(view.activeSelf());
    EXPECT_FALSE(map.isShown());
    EXPECT_TRUE(map.visibleItems().empty()) << "nothing to draw while hidden";
    map.toggle();
    EXPECT_TRUE(map.isShown());

    rt.destroy(bus);
    // The destruction is complete after a frame; from then on the target reads as null instead of
    // dangling.
    frames(1);
    EXPECT_EQ(map.target(), nullptr);
    ASSERT_TRUE(blip("Stop")) << "without a target the map centres on itself";
    // The map's own object was never moved from the origin, so the distance to (5, 0, 5) is the
    // root of 25 + 25.
    EXPECT_NEAR(blip("Stop")->distance, std::sqrt(50.f), 1e-4);
}

}  // namespace

TEST_F(MinimapFixture, RoadsAndTheRouteArePlacedLikeItemsAndCutToTheSquare) {
    bus.transform().setPosition({10, 0, 0});
    map.setZoom(1.f);
    kb::MinimapStroke road;
    road.points = {{10, 0, -300}, {10, 0, 300}};  // runs through the centre, far past both edges
    road.width = 20.f;
    map.roads.push_back(road);
    // Its nearest end is 490 m from the bus, so no part of it falls inside the square.
    map.roads.push_back({{{500, 0, 0}, {600, 0, 0}}, 8.f, kb::Color::white()});  // off the map: dropped
    map.route = {{{10, 0, 0}, {60, 0, 0}, {60, 0, 50}}, 5.f, kb::Color::rgb8(0, 0, 255)};
    auto segments = map.visibleSegments();
    // One piece of the long road plus the two legs of the three-point route; the far road adds
    // none.
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_NEAR(segments[0].from.y, -1.f, 1e-5f);
    EXPECT_NEAR(segments[0].to.y, 1.f, 1e-5f);
    EXPECT_NEAR(segments[0].from.x, 0.f, 1e-5f);
    // Widths are scaled like positions: 20 m over a range of 100 m.
    EXPECT_NEAR(segments[0].width, 0.2f, 1e-5f);
    // The route after the roads: east is right, north is up while the bus heads north.
    EXPECT_NEAR(segments[1].to.x, 0.5f, 1e-5f);
    // The last leg ends 50 m north of the bus, and the leg before it 50 m east.
    EXPECT_NEAR(segments[2].to.y, 0.5f, 1e-5f);
    EXPECT_EQ(segments[2].color, kb::Color::rgb8(0, 0, 255));

    // Heading east, the route's first leg points up.
    bus.transform().setEulerAngles({0, 90, 0});
    // Fetched again because the earlier list does not follow the turn of the bus.
    segments = map.visibleSegments();
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_NEAR(segments[1].to.x, 0.f, 1e-4f);
    EXPECT_NEAR(segments[1].to.y, 0.5f, 1e-4f);

    view.setActive(false);
    EXPECT_TRUE(map.visibleSegments().empty());
}
