// A frame may leave undrawn what an interface cover hides: only a plain,
// fully opaque quad over the whole canvas counts as one.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "frontend/ui/OpaqueCover.h"
#include "frontend/ui/UiDrawList.h"
#include "platform/render/Texture.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

using kb::Color;
using namespace kb::frontend;

// The helpers are public because the build functions of the cases call them from outside the
// class.
class OpaqueCoverTest : public kbtest::UiFixture {
public:
    // Built on first use and shared by all tests of the process, so it outlives each fixture's
    // draw list.
    static FontAtlas& font() {
        static FontAtlas atlas;
        return atlas;
    }
    UiDrawList list{font()};
    kb::Canvas& canvas = makeCanvas();

    // Returns the image so that a case can go on to add a group or a sprite to it.
    kb::Image& panel(const std::string& name, kb::Transform& parent, kb::UiRect r, Color c) {
        auto& img = *makeImage(name, parent, r).getComponent<kb::Image>();
        img.color = c;
        return img;
    }
    // Builds the draw list anew on each call, so panels added since the last call count. An empty
    // result means that nothing covers.
    std::optional<UiCoverPoint> coverOf() { return findOpaqueCover(list.build(rt, 1280, 720, 0)); }
};

// One row of the table. The name becomes part of the test's name, so it must be unique and hold
// only letters, digits and underscores.
struct Case {
    const char* name;
    std::function<void(OpaqueCoverTest&, kb::Transform& root)> build;
    bool covers;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case;
// without it a failure would print the struct's raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class OpaqueCoverCases : public OpaqueCoverTest, public ::testing::WithParamInterface<Case> {};

TEST_P(OpaqueCoverCases, OnlyAPlainOpaqueQuadOverTheWholeCanvasCovers) {
    // With this quad the list is not empty even in "nothing_over_it", so a false there means no
    // quad qualified.
    panel("Behind", canvas.transform(), {100, 100, 200, 200}, Color(0, 1, 0));  // drawn first, under any cover
    GetParam().build(*this, canvas.transform());
    EXPECT_EQ(coverOf().has_value(), GetParam().covers);
}

const Color kDark(0.05f, 0.07f, 0.1f, 1.f);

INSTANTIATE_TEST_SUITE_P(
    Covers, OpaqueCoverCases,
    ::testing::Values(
        Case{"whole_canvas", [](OpaqueCoverTest& t, kb::Transform& r) { t.panel("Cover", r, {0, 0, 1280, 720}, kDark); }, true},
        Case{"beyond_the_canvas", [](OpaqueCoverTest& t, kb::Transform& r) { t.panel("Cover", r, {-10, -10, 1300, 740}, kDark); }, true},
        Case{"nothing_over_it", [](OpaqueCoverTest&, kb::Transform&) {}, false},
        Case{"a_pixel_short", [](OpaqueCoverTest& t, kb::Transform& r) { t.panel("Cover", r, {0, 0, 1279, 720}, kDark); }, false},
        Case{"nearly_opaque", [](OpaqueCoverTest& t, kb::Transform& r) { t.panel("Cover", r, {0, 0, 1280, 720}, Color(0, 0, 0, 0.99f)); }, false},
        Case{"faded_by_its_group",
             [](OpaqueCoverTest& t, kb::Transform& r) {
                 // The image's own colour keeps alpha 1; only the group makes it see-through, so
                 // the group's alpha has to be taken into account.
                 t.panel("Cover", r, {0, 0, 1280, 720}, kDark).gameObject().addComponent<kb::CanvasGroup>().setAlpha(0.5f);
             },
             false},
        Case{"through_a_texture",
             [](OpaqueCoverTest& t, kb::Transform& r) {
                 // Its texels may be see-through: never trusted as a cover.
                 auto& img = t.panel("Cover", r, {0, 0, 1280, 720}, Color::white());
                 img.sprite = std::make_shared<kb::Sprite>();
                 img.sprite->texture = std::make_shared<kb::Texture>("Opaque", 4, 4);
             },
             false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OpaqueCoverTest, TheLastCoverInDrawingOrderIsTheOneThatCounts) {
    panel("First", canvas.transform(), {0, 0, 1280, 720}, kDark);
    panel("Label", canvas.transform(), {10, 10, 100, 40}, Color(1, 1, 1));
    panel("Second", canvas.transform(), {0, 0, 1280, 720}, kDark);
    panel("OverIt", canvas.transform(), {10, 10, 100, 40}, Color(1, 0, 0));  // drawn over the cover
    auto cover = coverOf();
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->canvas, 0u);
    // Each quad takes six vertices: First 0-5, Label 6-11, Second 12-17, OverIt 18-23. The result
    // names the cover's first vertex.
    EXPECT_EQ(cover->vertex, 12u) << "the third quad (vertices 12-17): the second cover";

    // A canvas sorted later draws over the first: its cover hides all of it.
    kb::Canvas& top = makeCanvas("Top", 5);
    panel("TopCover", top.transform(), {0, 0, 1280, 720}, kDark);
    cover = coverOf();
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->canvas, 1u);
    // Vertices are counted within their own canvas, so the 24 of the first canvas do not shift
    // this one.
    EXPECT_EQ(cover->vertex, 0u);
}

}  // namespace
