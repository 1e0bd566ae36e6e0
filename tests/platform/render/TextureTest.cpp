#include <gtest/gtest.h>

#include <memory>

#include "platform/render/ProceduralTextures.h"
#include "platform/render/Texture.h"

namespace {

using kb::Color;
using kb::Texture;

// A texture made with a painter paints once, on its first read or edit, and
// an edit made before any read lands on top of the painted image.
TEST(TextureTest, PainterRunsOnceOnFirstUse) {
    int runs = 0;
    auto t = std::make_shared<Texture>("Test", 2, 2, [&runs](Texture& self) {
        ++runs;
        // The painter may read its own texture: it is no longer pending.
        EXPECT_TRUE(self.painted());
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) self.setPixel(x, y, Color(1, 0, 0, 1));
    });
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(t->painted());
    EXPECT_EQ(t->version, 1);

    t->setPixel(1, 1, Color(0, 0, 1, 1));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(t->painted());
    EXPECT_FLOAT_EQ(t->pixel(0, 0).r, 1.f);
    EXPECT_FLOAT_EQ(t->pixel(1, 1).b, 1.f);
    EXPECT_EQ(t->pixels().size(), 16u);
    EXPECT_EQ(runs, 1);
}

// Generators defer their work; what a read returns does not depend on when
// it happens (a copy read later matches one read at once).
TEST(TextureTest, GeneratedTexturesPaintOnFirstRead) {
    auto early = kb::textures::icon(kb::textures::Icon::Star, Color::white(), 32);
    EXPECT_FALSE(early->painted());
    const std::vector<uint8_t> first = early->pixels();
    EXPECT_TRUE(early->painted());

    auto late = kb::textures::icon(kb::textures::Icon::Star, Color::white(), 32);
    EXPECT_EQ(late->pixel(16, 16).a, early->pixel(16, 16).a);
    EXPECT_EQ(late->pixels(), first);
}

// Released pixels are painted again, the same, when read; an edited image
// (or one that was never painted, or has no painter) is never released.
TEST(TextureTest, ReleasedPixelsArePaintedAgainOnlyWhileThePainterOwnsTheImage) {
    auto star = kb::textures::icon(kb::textures::Icon::Star, Color::white(), 32);
    EXPECT_FALSE(star->releasePixels());  // nothing painted yet
    const std::vector<uint8_t> painted = star->pixels();
    EXPECT_TRUE(star->releasePixels());
    EXPECT_FALSE(star->painted());
    EXPECT_EQ(star->pixels(), painted);
    EXPECT_EQ(star->version, 1);

    star->setPixel(0, 0, Color(1, 0, 0, 1));
    EXPECT_FALSE(star->releasePixels());
    EXPECT_FLOAT_EQ(star->pixel(0, 0).r, 1.f);

    Texture plain("Plain", 2, 2);
    EXPECT_FALSE(plain.releasePixels());
    EXPECT_EQ(plain.pixels().size(), 16u);
}

// Noted row edits tell an uploader holding an earlier version which rows to
// send; an edit that was not noted, or a chain that no longer reaches back to
// that version, says the whole image must go.
TEST(TextureTest, RowsEditedSinceAVersionAreKnownOnlyWhileEveryEditWasNoted) {
    Texture t("Atlas", 8, 100);  // version 0
    auto edit = [&t](int top, int bottom) {
        ++t.version;
        t.noteRowsEdited(top, bottom);
    };
    edit(10, 12);  // 1
    edit(40, 45);  // 2
    edit(5, 6);    // 3
    struct Case {
        int since;
        bool known;
        int top, bottom;
    };
    const Case cases[] = {
        {2, true, 5, 6},    // only the last edit
        {1, true, 5, 45},   // the last two: the band covering both
        {0, true, 5, 45},   // from before the first noted edit
        {3, false, 0, 0},   // already up to date: nothing to send
        {-1, false, 0, 0},  // never uploaded
    };
    for (const Case& c : cases) {
        int top = -7, bottom = -7;
        ASSERT_EQ(t.rowsEditedSince(c.since, top, bottom), c.known) << c.since;
        if (c.known) {
            EXPECT_EQ(top, c.top) << c.since;
            EXPECT_EQ(bottom, c.bottom) << c.since;
        }
    }
    int top = 0, bottom = 0;
    ++t.version;  // 4: edited without a note
    EXPECT_FALSE(t.rowsEditedSince(3, top, bottom));
    edit(90, 120);  // 5: noted again (rows past the image are clamped), a new chain from 4
    ASSERT_TRUE(t.rowsEditedSince(4, top, bottom));
    EXPECT_EQ(top, 90);
    EXPECT_EQ(bottom, 99);
    EXPECT_FALSE(t.rowsEditedSince(3, top, bottom));  // the unnoted edit lies between
    for (int i = 0; i < 100; ++i) edit(i, i);         // far more edits than are kept
    EXPECT_FALSE(t.rowsEditedSince(5, top, bottom));
    ASSERT_TRUE(t.rowsEditedSince(t.version - 2, top, bottom));
    EXPECT_EQ(top, 98);
    EXPECT_EQ(bottom, 99);
}

}  // namespace
