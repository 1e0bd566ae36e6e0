/*
 * Checks the triangles built for a UI tree: a frame holds canvases in drawing order, and each
 * canvas holds vertices plus commands that select ranges of them. A test adds elements to the
 * fixture's canvas, runs a frame where components must update first, calls build, and reads the
 * result back as boxes or as a covered area. Building does not advance the runtime; the time that
 * blinks the caret is passed in by the test. Positions are in canvas units with y growing upward,
 * and a child's rectangle is placed from its parent's lower left corner.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "frontend/ui/UiDrawList.h"
#include "platform/minimap/Minimap.h"
#include "platform/minimap/MinimapItem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Widgets.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

using kb::Color;
using kb::UiRect;
using kb::Vec2;
using namespace kb::frontend;

/// Bounding box of one quad (six vertices) of a canvas draw.
struct Box {
    Vec2 min, max;
    // Taken from the quad's first vertex, so it stands for the whole quad only when the quad has
    // one colour.
    Color color;
    // Tells glyphs and round dots, which are drawn with a texture, from plain rectangles.
    bool textured;
};

class UiDrawListTest : public kbtest::UiFixture {
protected:
    static FontAtlas& font() {
        static FontAtlas atlas;
        return atlas;
    }
    UiDrawList list{font()};
    // The base fixture is constructed before this member, so makeCanvas can already use its
    // runtime.
    kb::Canvas& canvas = makeCanvas();

    // The canvas comes out 1280 units wide for this size, so one unit is one pixel in these tests.
    // The default time of 0.25 falls in the half of the blink in which a caret is shown.
    UiFrame build(double realTime = 0.25) { return list.build(rt, 1280, 720, realTime); }

    // Follows the commands in order, so a box's index is its place in the drawing order. It suits
    // only ranges made of whole quads, six vertices each; fewer than six left at the end of a
    // range are skipped. Shapes that are not rectangles are measured with area instead.
    static std::vector<Box> quads(const UiCanvasDraw& c) {
        std::vector<Box> out;
        for (const UiDrawCommand& cmd : c.commands)
            for (uint32_t i = cmd.first; i + 6 <= cmd.first + cmd.count; i += 6) {
                Box b{c.vertices[i].position, c.vertices[i].position, c.vertices[i].color, cmd.texture != nullptr};
                for (uint32_t k = i; k < i + 6; ++k) {
                    b.min = glm::min(b.min, c.vertices[k].position);
                    b.max = glm::max(b.max, c.vertices[k].position);
                }
                out.push_back(b);
            }
        return out;
    }
    // Adds up half the cross product of two edges for each triangle: (0,0), (100,0), (0,100) gives
    // 100 * 100 / 2 = 5000. The absolute value makes the winding irrelevant, and overlapping
    // triangles are counted twice.
    static float area(const UiCanvasDraw& c) {
        float a = 0;
        for (size_t i = 0; i + 2 < c.vertices.size(); i += 3) {
            Vec2 p = c.vertices[i].position, q = c.vertices[i + 1].position, r = c.vertices[i + 2].position;
            a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
        }
        return a;
    }
    // The rectangle is relative to the parent. The returned reference is to the component on the
    // new object, so a test can go on to change it or reach its object and transform.
    kb::Image& image(const std::string& name, kb::Transform& parent, UiRect r, Color c = Color::white()) {
        auto& img = *makeImage(name, parent, r).getComponent<kb::Image>();
        img.color = c;
        return img;
    }
};

// The tree is walked depth first: Panel, then its child Icon, then Panel's sibling Second. Icon's
// corner is the sum of both offsets, 100 + 10 and 50 + 10.
TEST_F(UiDrawListTest, ImagesAreQuadsAtTheirRectsInTreeOrder) {
    auto& root = canvas.transform();
    auto& panel = image("Panel", root, {100, 50, 400, 300}, Color(1, 0, 0));
    image("Icon", panel.transform(), {10, 10, 50, 50}, Color(0, 1, 0));
    image("Second", root, {0, 0, 20, 20}, Color(0, 0, 1));
    UiFrame f = build();
    ASSERT_EQ(f.canvases.size(), 1u);
    EXPECT_FLOAT_EQ(f.canvases[0].rect.width, 1280.f);
    auto q = quads(f.canvases[0]);
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(q[0].min, Vec2(100, 50));
    EXPECT_EQ(q[0].max, Vec2(500, 350));
    EXPECT_EQ(q[0].color, Color(1, 0, 0));
    EXPECT_EQ(q[1].min, Vec2(110, 60));  // the child, over its parent
    EXPECT_EQ(q[2].color, Color(0, 0, 1));
    EXPECT_FALSE(q[0].textured);
}

// Covers an inactive parent, a disabled component, a fully transparent colour and an inactive
// canvas. The hidden elements sit at (0, 0) and the visible one at (1, 1), so the corner shows
// which one was drawn. An inactive canvas gets no entry in the frame at all, not an empty one.
TEST_F(UiDrawListTest, InactiveAndDisabledElementsAreNotDrawn) {
    auto& root = canvas.transform();
    auto& hidden = image("Hidden", root, {0, 0, 10, 10});
    image("UnderHidden", hidden.transform(), {0, 0, 5, 5});
    hidden.gameObject().setActive(false);
    image("Off", root, {0, 0, 10, 10}).setEnabled(false);
    image("Clear", root, {0, 0, 10, 10}, Color(1, 1, 1, 0));
    image("Shown", root, {1, 1, 10, 10});
    auto& otherCanvas = makeCanvas("Off canvas");
    image("InOffCanvas", otherCanvas.transform(), {0, 0, 10, 10});
    otherCanvas.gameObject().setActive(false);
    UiFrame f = build();
    ASSERT_EQ(f.canvases.size(), 1u);
    auto q = quads(f.canvases[0]);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].min, Vec2(1, 1));
}

/// Shows and hides canvases from inside the next frame's updates.
class CanvasSwitch final : public kb::Component {
    KB_COMPONENT(CanvasSwitch)
public:
    // Holds one pending action; empty means there is nothing to do.
    std::function<void()> change;

protected:
    void onUpdate() override {
        // The slot is emptied before the call, so an action runs in one update only and may itself
        // store the next one.
        if (auto c = std::exchange(change, nullptr)) c();
    }
};

TEST_F(UiDrawListTest, CanvasesShownHiddenOrDestroyedDuringAFrameDrawFromTheNext) {
    auto& driver = rt.createObject("Switch").addComponent<CanvasSwitch>();
    image("Hud", canvas.transform(), {0, 0, 10, 10}, Color(1, 0, 0));
    auto& pause = makeCanvas("Pause", 0);  // same order as the HUD: made later, drawn later
    image("PausePanel", pause.transform(), {0, 0, 10, 10}, Color(0, 1, 0));
    pause.gameObject().setActive(false);
    kb::Canvas* dialog = nullptr;
    // Gives one colour per drawn canvas, in drawing order. at(0) throws if a canvas is listed but
    // drew nothing.
    auto colours = [&] {
        std::vector<Color> out;
        for (const UiCanvasDraw& c : build().canvases) out.push_back(quads(c).at(0).color);
        return out;
    };
    // The steps build on one another and must stay in this order: dialog is null until the second
    // step makes it, and the fourth step dereferences it. The lambdas capture by reference, so
    // they see the pointer as it is when they run.
    const std::vector<std::tuple<std::string, std::function<void()>, std::vector<Color>>> steps = {
        {"the pause canvas shown", [&] { pause.gameObject().setActive(true); },
         {Color(1, 0, 0), Color(0, 1, 0)}},
        {"the HUD hidden and a dialog made", [&] {
             canvas.gameObject().setActive(false);
             dialog = &makeCanvas("Dialog", 0);
             image("DialogPanel", dialog->transform(), {0, 0, 10, 10}, Color(0, 0, 1));
         },
         {Color(0, 1, 0), Color(0, 0, 1)}},
        {"the HUD back, drawn first as before", [&] { canvas.gameObject().setActive(true); },
         {Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1)}},
        {"the pause canvas disabled and the dialog destroyed", [&] {
             pause.setEnabled(false);
             rt.destroy(dialog->gameObject());
         },
         {Color(1, 0, 0)}},
    };
    for (const auto& [name, change, expected] : steps) {
        driver.change = change;
        // Runs the stored action from inside an update, after which the build must already reflect
        // it.
        frames(1);
        EXPECT_EQ(colours(), expected) << name;
    }
}

// Faded ends at 0.8 * 0.5 * 0.5 = 0.2. Own ignores the groups above it and keeps 0.9, where
// multiplying by Outer would have given 0.45.
TEST_F(UiDrawListTest, CanvasGroupAlphaMultipliesDownTheTree) {
    auto& outer = makeRect("Outer", canvas.transform(), {0, 0, 100, 100});
    outer.addComponent<kb::CanvasGroup>().setAlpha(0.5f);
    auto& inner = makeRect("Inner", outer.transform(), {0, 0, 100, 100});
    inner.addComponent<kb::CanvasGroup>().setAlpha(0.5f);
    image("Faded", inner.transform(), {0, 0, 10, 10}, Color(1, 1, 1, 0.8f));
    auto& own = makeRect("Own", outer.transform(), {0, 0, 100, 100});
    auto& ownGroup = own.addComponent<kb::CanvasGroup>();
    ownGroup.setAlpha(0.9f);
    ownGroup.ignoreParentGroups = true;
    image("Independent", own.transform(), {0, 0, 10, 10});
    auto q = quads(build().canvases[0]);
    ASSERT_EQ(q.size(), 2u);
    EXPECT_NEAR(q[0].color.a, 0.8f * 0.25f, 1e-6f);
    EXPECT_NEAR(q[1].color.a, 0.9f, 1e-6f);
}

// The canvas with the higher order comes later in the frame and so covers the other, although its
// image was created first.
TEST_F(UiDrawListTest, CanvasesDrawInSortingOrder) {
    auto& top = makeCanvas("Top", 5);
    image("OnTop", top.transform(), {0, 0, 10, 10}, Color(1, 0, 0));
    image("Below", canvas.transform(), {0, 0, 10, 10}, Color(0, 1, 0));
    UiFrame f = build();
    ASSERT_EQ(f.canvases.size(), 2u);
    EXPECT_EQ(quads(f.canvases[0])[0].color, Color(0, 1, 0));
    EXPECT_EQ(quads(f.canvases[1])[0].color, Color(1, 0, 0));
}

// The image is white, so the drawn colour is the button's state colour itself. No frame runs
// between the change of interactable and the second build, so the state is read while building.
TEST_F(UiDrawListTest, ButtonsAreTintedByTheirState) {
    auto& img = image("Button", canvas.transform(), {100, 100, 200, 80}, Color(1, 1, 1, 1));
    auto& button = img.gameObject().addComponent<kb::Button>();
    button.targetGraphic = &img;
    button.colors.normal = Color(0.5f, 0.5f, 0.5f, 1);
    button.colors.disabled = Color(0.2f, 0.2f, 0.2f, 0.5f);
    EXPECT_EQ(quads(build().canvases[0])[0].color, Color(0.5f, 0.5f, 0.5f, 1));
    button.interactable = false;
    EXPECT_EQ(quads(build().canvases[0])[0].color, Color(0.2f, 0.2f, 0.2f, 0.5f));
}

// At a quarter, the 200 by 50 image keeps 50 units of its width or 12.5 of its height. Origin 0
// keeps the left or bottom end, x 100 to 150; origin 1 keeps the right or top end, x 250 to 300.
TEST_F(UiDrawListTest, LinearFillsCutTheQuadAndItsUvs) {
    auto& img = image("Fuel", canvas.transform(), {100, 0, 200, 50});
    img.type = kb::ImageType::Filled;
    img.setFillAmount(0.25f);
    struct Case {
        kb::FillMethod method;
        int origin;
        Vec2 min, max;
    };
    const Case cases[] = {
        {kb::FillMethod::Horizontal, 0, {100, 0}, {150, 50}},
        {kb::FillMethod::Horizontal, 1, {250, 0}, {300, 50}},
        {kb::FillMethod::Vertical, 0, {100, 0}, {300, 12.5f}},
        {kb::FillMethod::Vertical, 1, {100, 37.5f}, {300, 50}},
    };
    for (const Case& c : cases) {
        img.fillMethod = c.method;
        img.fillOrigin = c.origin;
        UiFrame f = build();
        auto q = quads(f.canvases[0]);
        ASSERT_EQ(q.size(), 1u);
        EXPECT_EQ(q[0].min, c.min) << static_cast<int>(c.method) << " " << c.origin;
        EXPECT_EQ(q[0].max, c.max) << static_cast<int>(c.method) << " " << c.origin;
        // The texture must be cut along with the quad, not squeezed into it: from origin 0 the
        // largest coordinate is 0.25, while from origin 1 the kept part reaches to 1.
        float u = 0;
        for (const auto& v : f.canvases[0].vertices) u = std::max(u, c.method == kb::FillMethod::Horizontal ? v.uv.x : v.uv.y);
        EXPECT_NEAR(u, c.origin == 0 ? 0.25f : 1.f, 1e-6f);
    }
    // An amount of zero leaves the canvas in the frame but without vertices.
    img.setFillAmount(0.f);
    EXPECT_TRUE(build().canvases[0].vertices.empty());
}

TEST_F(UiDrawListTest, RadialFillCoversItsShareClockwiseFromTheOrigin) {
    auto& img = image("Timer", canvas.transform(), {0, 0, 100, 100});
    img.type = kb::ImageType::Filled;
    img.fillMethod = kb::FillMethod::Radial360;
    img.fillOrigin = 0;  // bottom
    // The allowed error is 1% of the full square, so a fill of 0.25 must cover 2500 units, give or
    // take 100.
    for (float f : {0.25f, 0.5f, 0.8f}) {
        img.setFillAmount(f);
        EXPECT_NEAR(area(build().canvases[0]), f * 100 * 100, 100 * 100 * 0.01f) << f;
    }
    // A quarter clockwise from the bottom is the bottom-left quarter.
    img.setFillAmount(0.25f);
    // The frame is kept in a named variable because, before C++23, a range-for over
    // build().canvases[0].vertices would walk a frame already destroyed.
    UiFrame clockwise = build();
    for (const auto& v : clockwise.canvases[0].vertices) {
        EXPECT_LE(v.position.x, 50.001f);
        EXPECT_LE(v.position.y, 50.001f);
    }
    img.fillClockwise = false;
    UiFrame counter = build();
    // A quarter the other way round from the bottom lies in the right half, so no vertex falls
    // left of the centre at x 50.
    for (const auto& v : counter.canvases[0].vertices) EXPECT_GE(v.position.x, 49.999f);
}

// Scaling by 2 about the centre x of 120 turns a width of 40 into 80, from 80 to 160; about the
// left edge it would run from 100 to 180. The scale is set back to 1 before the quarter turn,
// which swaps width and height.
TEST_F(UiDrawListTest, ScaleAndRotationApplyAboutThePivot) {
    auto& img = image("Needle", canvas.transform(), {100, 100, 40, 10});
    img.gameObject().getComponent<kb::RectTransform>()->pivot = {0.5f, 0.5f};
    img.gameObject().getComponent<kb::RectTransform>()->anchoredPosition = {120, 105};  // same rect, pivot at its centre
    img.transform().setLocalScale({2, 2, 1});
    auto q = quads(build().canvases[0]);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_NEAR(q[0].min.x, 80.f, 1e-3f);
    EXPECT_NEAR(q[0].max.x, 160.f, 1e-3f);
    img.transform().setLocalScale({1, 1, 1});
    img.transform().setLocalEulerAngles({0, 0, 90});
    q = quads(build().canvases[0]);
    EXPECT_NEAR(q[0].max.x - q[0].min.x, 10.f, 1e-3f);
    EXPECT_NEAR(q[0].max.y - q[0].min.y, 40.f, 1e-3f);
}

// Five characters without a space give five quads, and each must lie inside the label's rectangle,
// x 200 to 500 and y 300 to 360.
TEST_F(UiDrawListTest, TextIsGlyphQuadsFromTheAtlasInItsColour) {
    auto& go = makeRect("Label", canvas.transform(), {200, 300, 300, 60});
    auto& text = go.addComponent<kb::Text>("01:30");
    text.color = Color(1, 1, 0);
    auto q = quads(build().canvases[0]);
    ASSERT_EQ(q.size(), 5u);
    for (const Box& b : q) {
        EXPECT_TRUE(b.textured);
        EXPECT_EQ(b.color, Color(1, 1, 0));
        EXPECT_GE(b.min.x, 200.f);
        EXPECT_LE(b.max.x, 500.f);
        EXPECT_GE(b.min.y, 300.f);
        EXPECT_LE(b.max.y, 360.f);
    }
}

TEST_F(UiDrawListTest, AFocusedInputFieldBlinksACaret) {
    auto& field = makeImage("Field", canvas.transform(), {100, 100, 300, 50});
    auto& label = makeRect("Text", field.transform(), {0, 0, 300, 50});
    auto& text = label.addComponent<kb::Text>();
    auto& input = field.addComponent<kb::InputField>();
    input.textComponent = &text;
    frames(1);
    input.activate();
    input.typeText("Kerb");
    frames(1);
    // Letters are textured while the field's image and the caret are not, so counting untextured
    // quads leaves the typed text out.
    auto plain = [](const UiFrame& f) {
        int n = 0;
        for (const Box& b : quads(f.canvases[0])) n += !b.textured;
        return n;
    };
    EXPECT_EQ(plain(build(0.25)), 2);  // the field's image and the caret
    EXPECT_EQ(plain(build(0.75)), 1);  // blinked off
    // The last build uses 0.25 again, a time at which the caret was visible, so its absence comes
    // from the lost focus and not from the blink.
    input.deactivate();
    EXPECT_EQ(plain(build(0.25)), 1);
}

TEST_F(UiDrawListTest, AnOpenDropDownListIsDrawnLastWithARowPerOption) {
    auto& go = makeImage("Quality", canvas.transform(), {500, 400, 200, 40});
    auto& dropdown = go.addComponent<kb::Dropdown>();
    dropdown.options = {"Low", "Medium", "High"};
    image("Later", canvas.transform(), {0, 0, 10, 10});
    frames(1);
    EXPECT_EQ(build().canvases.size(), 1u);
    dropdown.show();
    ASSERT_TRUE(dropdown.isExpanded());
    UiFrame f = build();
    // The open list comes as an extra canvas after the others, which puts it over Later even
    // though that image follows the dropdown in the tree.
    ASSERT_EQ(f.canvases.size(), 2u);
    int rows = 0, glyphs = 0;
    for (const Box& b : quads(f.canvases[1])) {
        // Rows are recognised by being untextured and exactly itemHeight tall; an untextured quad
        // of another height is not counted.
        if (b.textured) ++glyphs;
        else if (b.max.y - b.min.y == dropdown.itemHeight) ++rows;
    }
    EXPECT_EQ(rows, 3);
    EXPECT_GE(glyphs, 3 + 6 + 4);  // "Low" "Medium" "High"
}

// The view covers 100 to 300 on both axes, so its centre, where the target sits, is (200, 200).
// Half the range ahead is half of the 100 units to the edge, which puts the marker's centre at
// (200, 250). Its size of 16 is in canvas units.
TEST_F(UiDrawListTest, AShownMinimapDrawsItsMarkersOverItsView) {
    auto& view = image("MapView", canvas.transform(), {100, 100, 200, 200}, Color(0.1f, 0.3f, 0.1f));
    auto& bus = rt.createObject("Bus");
    auto& map = rt.createObject("Minimap").addComponent<kb::Minimap>();
    map.root = &view.gameObject();
    map.setTarget(&bus.transform());
    auto& stop = rt.createObject("Stop");
    stop.transform().setPosition({0, 0, map.range * 0.5f});  // straight ahead, half way to the edge
    auto& marker = stop.addComponent<kb::MinimapItem>();
    marker.iconColor = Color(1, 0, 0);
    marker.size = 16;
    frames(1);
    auto q = quads(build().canvases[0]);
    ASSERT_EQ(q.size(), 2u);  // the view, then the marker over it
    EXPECT_EQ(q[1].color, Color(1, 0, 0));
    EXPECT_TRUE(q[1].textured);  // a round dot
    EXPECT_NEAR((q[1].min.x + q[1].max.x) * 0.5f, 200.f, 1e-3f);
    EXPECT_NEAR((q[1].min.y + q[1].max.y) * 0.5f, 250.f, 1e-3f);
    EXPECT_NEAR(q[1].max.x - q[1].min.x, 16.f, 1e-3f);

    view.gameObject().setActive(false);  // the map button hid it
    frames(1);
    // Hiding the map's root removes the markers along with the view, while the canvas itself stays
    // in the frame.
    EXPECT_TRUE(build().canvases[0].vertices.empty());
}

}  // namespace
