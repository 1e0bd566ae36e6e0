// Rect layout inside a parent, canvas scaling to the screen, and world rects
// up the tree.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/platform/ui/UiFixture.h"

using namespace kb;

namespace {

// Each side is checked on its own, so one failure shows all the sides that are wrong. Failures are
// reported at these lines, not the caller's, which is why the table tests add a SCOPED_TRACE
// naming the case.
void expectRect(const UiRect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

// The tables fill these fields by position. Five neighbours share the type Vec2, so reordering
// them would still compile and silently swap their meanings.
struct LayoutCase {
    const char* what;
    UiRect parent;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    UiRect expected;
};

}  // namespace

// The size is the anchor span plus the size delta, and the pivot point is the anchor span weighted
// by the pivot plus the position. For the bottom bar the width is 800 - 100 = 700 and the pivot
// point is at x = 0.5 * 800 = 400, so the left edge is 400 - 0.5 * 700 = 50.
TEST(RectLayout, AnchorsPivotAndSizeDelta) {
    const UiRect p{0, 0, 800, 600};
    const LayoutCase cases[] = {
        {"centred", p, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100}, {350, 250, 100, 100}},
        {"centred in an offset parent", {100, 50, 800, 600}, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100},
         {450, 300, 100, 100}},
        {"stretched", p, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {0, 0, 800, 600}},
        {"stretched with an inset", p, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, {10, 20, 780, 560}},
        {"stretched, pivot off centre, moved", p, {0, 0}, {1, 1}, {0, 0}, {5, 5}, {-20, -40}, {5, 5, 780, 560}},
        {"top-right corner", p, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 30}, {740, 560, 50, 30}},
        {"bottom bar stretched across", p, {0, 0}, {1, 0}, {.5f, 0}, {0, 5}, {-100, 40}, {50, 5, 700, 40}},
        {"pivot at left edge", p, {.25f, .5f}, {.25f, .5f}, {0, .5f}, {10, 0}, {100, 50}, {210, 275, 100, 50}},
        {"anchor span with pivot weighting", p, {.25f, 0}, {.75f, 1}, {1, 0}, {0, 0}, {0, -100}, {200, 0, 400, 500}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // No object or canvas is needed: layout() works from the fields set here and the parent
        // rect it is given.
        RectTransform r;
        r.anchorMin = c.anchorMin;
        r.anchorMax = c.anchorMax;
        r.pivot = c.pivot;
        r.anchoredPosition = c.position;
        r.sizeDelta = c.size;
        expectRect(r.layout(c.parent), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
    }
}

class CanvasLayout : public kbtest::UiFixture {};

// The scale is (w / 1280)^(1 - match) * (h / 720)^match. For 640 x 720 at 0.5 that is sqrt(0.5 *
// 1), about 0.7071, where a plain average would give 0.75.
TEST_F(CanvasLayout, ScalesToTheScreenMatchingWidthAndHeightOnALogScale) {
    struct Case {
        int w, h;
        float match;
        float scale;
    };
    const Case cases[] = {
        {1280, 720, 0.5f, 1.f},
        {1920, 1080, 0.5f, 1.5f},
        {1024, 768, 0.5f, 0.923760f},  // sqrt(0.8 * 1.0667): halfway between width and height fits
        {1024, 768, 0.f, 0.8f},        // width fits
        {1024, 768, 1.f, 1.066667f},   // height fits
        {640, 720, 0.5f, 0.707107f},
    };
    Canvas& canvas = makeCanvas();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " match " + std::to_string(c.match));
        setScreen(c.w, c.h);
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.scaleFactor(c.w, c.h), c.scale, 1e-4f);
        // The canvas size is the screen divided by the scale, for example 1024 / 0.8 = 1280. The
        // table needs its six digits here: with a scale rounded to 0.9238 the width would be off
        // by more than expectRect allows.
        expectRect(canvas.rect(), 0, 0, c.w / c.scale, c.h / c.scale);
    }
}

// Expand takes the smaller of the two ratios and Shrink the larger. For 2560 x 1080 they are 2 and
// 1.5, so Expand gives 1706.667 x 720 and Shrink 1280 x 540.
TEST_F(CanvasLayout, ExpandKeepsTheReferenceOnScreenAndShrinkFillsIt) {
    struct Case {
        int w, h;
        Canvas::ScreenMatchMode mode;
        float canvasW, canvasH;
    };
    using Mode = Canvas::ScreenMatchMode;
    const Case cases[] = {
        {1280, 720, Mode::Expand, 1280, 720},
        {1920, 1080, Mode::Expand, 1280, 720},
        {800, 600, Mode::Expand, 1280, 960},   // 4:3: the full width, more height
        {1024, 768, Mode::Expand, 1280, 960},
        {2560, 1080, Mode::Expand, 1706.667f, 720},  // wider than 16:9: more width
        {800, 600, Mode::Shrink, 960, 720},
        {2560, 1080, Mode::Shrink, 1280, 540},
    };
    Canvas& canvas = makeCanvas();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " mode " + std::to_string(int(c.mode)));
        setScreen(c.w, c.h);
        canvas.screenMatchMode = c.mode;
        expectRect(canvas.rect(), 0, 0, c.canvasW, c.canvasH);
    }
}

TEST_F(CanvasLayout, DegenerateScreenOrReferenceIsSafe) {
    Canvas& canvas = makeCanvas();
    // A side of zero makes the whole scale fall back to 1, even though the height alone would fit.
    EXPECT_EQ(canvas.scaleFactor(0, 720), 1.f);
    canvas.referenceResolution = {0, 720};
    EXPECT_EQ(canvas.scaleFactor(1280, 720), 1.f);
    // The reference is restored so that the NaN is the only bad value left. This screen would
    // otherwise scale by 1.5, so a result of 1 shows the fallback.
    canvas.referenceResolution = {1280, 720};
    canvas.matchWidthOrHeight = std::nanf("");
    EXPECT_EQ(canvas.scaleFactor(1920, 1080), 1.f);
    setScreen(0, 0);
    expectRect(canvas.rect(), 0, 0, 0, 0);
}

// The expected rects are in canvas units with the origin at the bottom left, not in pixels,
// although the screen is 1.5 times larger.
TEST_F(CanvasLayout, WorldRectWalksUpToTheCanvas) {
    setScreen(1920, 1080);  // canvas is 1280x720 units
    Canvas& canvas = makeCanvas();
    GameObject& panel = rt.createObject("Panel", &canvas.transform());
    auto& panelRect = panel.addComponent<RectTransform>();
    panelRect.stretch();
    panelRect.sizeDelta = {-80, -20};  // 40 / 10 inset
    GameObject& button = rt.createObject("Button", &panel.transform());
    auto& buttonRect = button.addComponent<RectTransform>();
    // Anchor and pivot are both the bottom right corner, so the button sits in that corner of the
    // panel, at (1240, 10). Its left edge is 1240 - 200 = 1040.
    buttonRect.anchorMin = buttonRect.anchorMax = {1, 0};
    buttonRect.pivot = {1, 0};
    buttonRect.sizeDelta = {200, 50};

    expectRect(canvas.gameObject().getComponent<RectTransform>()->worldRect(), 0, 0, 1280, 720);
    expectRect(panelRect.worldRect(), 40, 10, 1200, 700);
    expectRect(buttonRect.worldRect(), 1040, 10, 200, 50);
}

TEST_F(CanvasLayout, NoRectWithoutAnUnbrokenChainToACanvas) {
    GameObject& loose = rt.createObject("Loose");
    auto& looseRect = loose.addComponent<RectTransform>();
    expectRect(looseRect.worldRect(), 0, 0, 0, 0);

    Canvas& canvas = makeCanvas();
    // Below has a rect and a canvas above it, but the walk up stops at the object between them.
    // The result is an empty rect, the same as for an object with no canvas at all.
    GameObject& plain = rt.createObject("Plain", &canvas.transform());  // no rect: breaks the chain
    GameObject& below = rt.createObject("Below", &plain.transform());
    auto& belowRect = below.addComponent<RectTransform>();
    expectRect(belowRect.worldRect(), 0, 0, 0, 0);
}
