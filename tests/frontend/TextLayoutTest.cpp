/*
 * Checks how text becomes glyph quads: UTF-8 bytes are decoded to code points, split into lines,
 * aligned in a rectangle and looked up in a glyph atlas. Several tests go through lay, which fills
 * in a style and lays the text out in one fixed rectangle, and then compare the outer edges of the
 * quads with that rectangle. y grows upward, so the rectangle's top is its largest y. The layout
 * tests share one atlas, while those about missing fonts or a full texture build their own.
 */
#include <gtest/gtest.h>

#include "frontend/ui/TextLayout.h"
#include "platform/core/Log.h"

namespace {

using namespace kb::frontend;
using kb::TextAnchor;
using kb::UiRect;

// Each byte that cannot be decoded becomes its own U+FFFD, and decoding goes on at the next byte:
// E2 82 followed by z gives two marks and keeps the z.
TEST(Utf8Decoding, ValidTextAndEveryKindOfBrokenSequence) {
    struct Case {
        std::string bytes;
        std::u32string expected;
    };
    // A hex escape in a C++ literal takes in every hex digit that follows it, so a character
    // placed right after one must not be 0-9 or a-f; here it is z or a space.
    const Case cases[] = {
        {"Bus", U"Bus"},
        {"caf\xC3\xA9", U"caf\u00E9"},
        {"\xE2\x82\xAC 5", U"\u20AC 5"},            // euro sign
        {"\xF0\x9F\x9A\x8C", U"\U0001F68C"},        // a bus, four bytes
        {"a\xFFz", U"a\uFFFDz"},                     // never a lead byte
        {"\xC3", U"\uFFFD"},                         // cut short at the end
        {"\xE2\x82z", U"\uFFFD\uFFFDz"},             // cut short before a letter
        {"\xC0\xAF", U"\uFFFD\uFFFD"},               // overlong slash
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},     // a surrogate half
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
    };
    for (const Case& c : cases) EXPECT_EQ(decodeUtf8(c.bytes), c.expected) << c.bytes;
}

class TextLayoutTest : public ::testing::Test {
protected:
    // Built on the first call and then shared by the tests that run in the same process.
    static FontAtlas& font() {
        static FontAtlas atlas;
        return atlas;
    }
    // Spans x 100 to 500 and y 50 to 250. With a corner away from zero, a layout that left out the
    // rectangle's origin would fail.
    const UiRect rect{100, 50, 400, 200};

    // ppu is the pixel density; the rectangle, the font size and the returned positions stay in
    // canvas units whatever its value.
    TextLayoutResult lay(const std::string& text, TextAnchor a, bool wrap = true, float size = 24, float ppu = 1.f) {
        TextStyle style;
        style.fontSize = size;
        style.alignment = a;
        style.wrap = wrap;
        return layoutText(font(), text, style, rect, ppu);
    }
    static float minX(const TextLayoutResult& r) {
        float v = 1e9f;
        for (const auto& g : r.glyphs) v = std::min(v, g.min.x);
        return v;
    }
    // With no glyphs this returns -1e9, which lies below a right edge too, so an upper bound on it
    // says something only when the text is known to have produced quads.
    static float maxX(const TextLayoutResult& r) {
        float v = -1e9f;
        for (const auto& g : r.glyphs) v = std::max(v, g.max.x);
        return v;
    }
    static float minY(const TextLayoutResult& r) {
        float v = 1e9f;
        for (const auto& g : r.glyphs) v = std::min(v, g.min.y);
        return v;
    }
    static float maxY(const TextLayoutResult& r) {
        float v = -1e9f;
        for (const auto& g : r.glyphs) v = std::max(v, g.max.y);
        return v;
    }
};

// The measurements in the other tests depend on this font, so a failure here explains theirs.
TEST_F(TextLayoutTest, TheFontIsInstalled) { ASSERT_TRUE(font().loaded()); }

// The edges compared are those of the glyph quads, not of the line itself, hence the slack of 3
// units. The centred text must have its middle near 100 + 400 / 2 = 300.
TEST_F(TextLayoutTest, AlignmentPlacesTheLineInsideTheRect) {
    auto left = lay("Timer 01:30", TextAnchor::MiddleLeft);
    auto centre = lay("Timer 01:30", TextAnchor::MiddleCenter);
    auto right = lay("Timer 01:30", TextAnchor::MiddleRight);
    ASSERT_EQ(left.glyphs.size(), 10u);  // the space has no quad
    EXPECT_NEAR(minX(left), rect.x, 3.f);
    EXPECT_NEAR(maxX(right), rect.x + rect.width, 3.f);
    EXPECT_NEAR((minX(centre) + maxX(centre)) * 0.5f, rect.x + rect.width * 0.5f, 3.f);
    for (const auto* r : {&left, &centre, &right}) {
        EXPECT_GT(minY(*r), rect.y);
        EXPECT_LT(maxY(*r), rect.y + rect.height);
    }
    // Upper text must end near y 250 and lower text start near y 50, with no overlap between the
    // two.
    auto upper = lay("Timer", TextAnchor::UpperLeft);
    auto lower = lay("Timer", TextAnchor::LowerLeft);
    EXPECT_NEAR(maxY(upper), rect.y + rect.height, 8.f);
    EXPECT_NEAR(minY(lower), rect.y, 8.f);
    EXPECT_GT(minY(upper), maxY(lower));
}

TEST_F(TextLayoutTest, WrappingBreaksAtSpacesWithinTheWidth) {
    auto r = lay("Drive to the pickup stop and park precisely in the marked bay with the gear lever in P",
                 TextAnchor::UpperLeft);
    ASSERT_GT(r.lines.size(), 1u);
    EXPECT_LE(maxX(r), rect.x + rect.width + 0.5f);
    // The space at which a line breaks belongs to neither line. The check for an empty line comes
    // first because front and back are undefined on one.
    for (const auto& line : r.lines) {
        ASSERT_FALSE(line.empty());
        EXPECT_NE(line.front(), U' ');
        EXPECT_NE(line.back(), U' ');
    }
    auto unwrapped = lay("Drive to the pickup stop and park precisely in the marked bay", TextAnchor::UpperLeft, false);
    EXPECT_EQ(unwrapped.lines.size(), 1u);
    EXPECT_GT(maxX(unwrapped), rect.x + rect.width);  // overflows, as asked
}

// Sixty letters without a space leave no place to wrap, so the word itself has to be split to stay
// within x 500. A newline breaks the line and is not kept in either part.
TEST_F(TextLayoutTest, AWordLongerThanTheLineIsCutAndNewlinesBreak) {
    auto r = lay(std::string(60, 'W'), TextAnchor::UpperLeft);
    EXPECT_GT(r.lines.size(), 1u);
    EXPECT_LE(maxX(r), rect.x + rect.width + 0.5f);
    auto two = lay("Coins\nDiamonds", TextAnchor::UpperLeft);
    ASSERT_EQ(two.lines.size(), 2u);
    EXPECT_EQ(two.lines[1], U"Diamonds");
}

TEST_F(TextLayoutTest, SizeScalesInCanvasUnitsWhateverThePixelDensity) {
    auto small = lay("Bus", TextAnchor::MiddleLeft, true, 24, 1.f);
    auto sharp = lay("Bus", TextAnchor::MiddleLeft, true, 24, 4.f);  // a 4x screenshot
    auto big = lay("Bus", TextAnchor::MiddleLeft, true, 48, 1.f);
    float w1 = maxX(small) - minX(small), w4 = maxX(sharp) - minX(sharp), w2 = maxX(big) - minX(big);
    // If w1 were 40, w4 would have to lie within 3.2 of 40, and w2 within 6 of 80.
    EXPECT_NEAR(w4, w1, w1 * 0.08f);
    EXPECT_NEAR(w2, 2 * w1, w1 * 0.15f);
}

TEST_F(TextLayoutTest, CaretSitsAfterTheLastCharacter) {
    auto r = lay("ABC", TextAnchor::MiddleLeft);
    EXPECT_NEAR(r.caretBottom.x, maxX(r), 4.f);
    EXPECT_GT(r.caretHeight, 20.f);
    // Empty text still has a caret, placed where the alignment puts a line of no width: 100 + 200
    // = 300.
    auto empty = lay("", TextAnchor::MiddleCenter);
    EXPECT_NEAR(empty.caretBottom.x, rect.x + rect.width * 0.5f, 0.5f);
    EXPECT_TRUE(empty.glyphs.empty());
}

TEST_F(TextLayoutTest, AnOverLongLineIsCutWithAnEllipsisAndAFocusedOneKeepsItsCaretInView) {
    const std::string name(300, 'W');
    TextStyle style;
    style.wrap = false;
    style.ellipsis = true;
    style.alignment = TextAnchor::MiddleLeft;
    auto cut = layoutText(font(), name, style, rect, 1.f);
    ASSERT_EQ(cut.lines.size(), 1u);
    EXPECT_EQ(cut.lines[0].back(), U'\u2026');
    EXPECT_LE(maxX(cut), rect.x + rect.width + 0.5f);
    // Guards against a cut that leaves little more than the ellipsis.
    EXPECT_GT(cut.lines[0].size(), 5u);

    // The caret is an index in characters, so 300 stands after the last of the 300 letters.
    style.caret = 300;  // typing at the end: the start is cut instead
    auto typing = layoutText(font(), name, style, rect, 1.f);
    EXPECT_EQ(typing.lines[0].front(), U'\u2026');
    EXPECT_LE(maxX(typing), rect.x + rect.width + 0.5f);
    EXPECT_NEAR(typing.caretBottom.x, maxX(typing), 4.f);

    style.caret = 2;  // near the start: the end is cut, the caret after the second letter
    auto early = layoutText(font(), name, style, rect, 1.f);
    EXPECT_EQ(early.lines[0].back(), U'\u2026');
    // The limit is 100 + 400 / 4 = 200, which a caret after two letters stays well short of.
    EXPECT_LT(early.caretBottom.x, rect.x + rect.width * 0.25f);

    auto fits = layoutText(font(), "Bus", style, rect, 1.f);  // a short name is left alone
    EXPECT_EQ(fits.lines[0], U"Bus");
}

TEST_F(TextLayoutTest, NoFontMeansNoGlyphsAndAClearLine) {
    // The capture starts before the atlas is made, so that a message logged by the constructor is
    // caught as well.
    kb::LogCapture capture;
    FontAtlas missing("/nonexistent/font.ttf", "/nonexistent/bold.ttf");
    EXPECT_FALSE(missing.loaded());
    TextStyle style;
    EXPECT_TRUE(layoutText(missing, "Hello", style, rect, 1.f).glyphs.empty());
    EXPECT_TRUE(capture.contains("could not be loaded"));
}

TEST_F(TextLayoutTest, IconCodePointsComeFromTheIconFaceAndLettersStayInTheTextFace) {
    // U+F04C (pause) is only in the icon face: drawn from there, and a letter's
    // glyph is the same with or without an icon face.
    const GlyphInfo& pause = font().glyph(false, 40, 0xF04C);
    EXPECT_TRUE(pause.visible);
    EXPECT_GT(pause.advance, 10.f);
    // The font() call above has already built the shared atlas, so the icon font message looked
    // for below comes from textOnly.
    kb::LogCapture capture;
    FontAtlas textOnly(kb::frontend::gameFontPath(false), kb::frontend::gameFontPath(true), 1024, "/nonexistent/icons.ttf");
    EXPECT_TRUE(capture.contains("icon font"));
    // Without the icon face every icon is the text face's one missing-glyph box;
    // with it, pause and camera are glyphs of their own.
    EXPECT_FLOAT_EQ(textOnly.glyph(false, 40, 0xF04C).x1, textOnly.glyph(false, 40, 0xF030).x1);
    EXPECT_NE(font().glyph(false, 40, 0xF04C).x1, font().glyph(false, 40, 0xF030).x1);
    EXPECT_FLOAT_EQ(textOnly.glyph(false, 40, 'A').advance, font().glyph(false, 40, 'A').advance);
    EXPECT_FLOAT_EQ(textOnly.glyph(false, 40, 'A').x1, font().glyph(false, 40, 'A').x1);
}

// The third constructor argument is the texture's starting width. The layout is run only for its
// effect on the atlas: ten letters at size 40 do not fit, the overflow flag stays set until reset
// is called, and reset doubles the width from 64 to 128.
TEST_F(TextLayoutTest, AFullAtlasIsReportedAndRebuiltLarger) {
    FontAtlas tiny(kRegularFontPath, kBoldFontPath, 64);
    TextStyle style;
    style.fontSize = 40;
    layoutText(tiny, "ABCDEFGHIJ", style, rect, 1.f);
    EXPECT_TRUE(tiny.overflowed());
    tiny.reset();
    EXPECT_FALSE(tiny.overflowed());
    EXPECT_EQ(tiny.texture()->width, 128);
}

}  // namespace
