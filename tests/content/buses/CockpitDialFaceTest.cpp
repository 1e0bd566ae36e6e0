// The cab dials' faces: painting each stroke over its own box must give the
// very image of measuring every pixel against every stroke.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/buses/CockpitDialFace.h"

namespace {

/// The face painted the slow, obvious way: every pixel against every stroke.
kb::Texture everyPixelAgainstEveryStroke(const content::CockpitDialScale& scale, int size) {
    const std::vector<content::CockpitDialStroke> strokes = content::cockpitDialStrokes(scale, size);
    const float half = size * 0.5f;
    const kb::Color face = kb::Color::rgb8(236, 236, 228), ink = kb::Color::rgb8(26, 28, 32);
    kb::Texture tex("Reference", size, size);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            // Distances are taken from pixel centres, so at size 256 pixel 128 lies at 128.5, half
            // a pixel off the middle at 128.
            const float x = px + 0.5f, y = py + 0.5f;
            const float r = std::hypot(x - half, y - half);
            // Three zones by radius: at size 256 the face reaches to 120.32, the dark rim from
            // there to 128, and the surround lies beyond.
            kb::Color c = r > half ? kb::Color::rgb8(48, 50, 56) : r > half * 0.94f ? ink : face;
            float cover = 0.f;
            // Taking the largest cover, not the sum, keeps crossing strokes from darkening a pixel
            // twice and makes the order of strokes irrelevant.
            for (const content::CockpitDialStroke& s : strokes) cover = std::max(cover, content::cockpitDialInk(s, x, y));
            if (cover > 0) c = kb::Color(c.r + (ink.r - c.r) * cover, c.g + (ink.g - c.g) * cover, c.b + (ink.b - c.b) * cover, 1.f);
            tex.setPixel(px, py, c);
        }
    return tex;
}

struct DialCase {
    const char* name;
    content::CockpitDialScale scale;
    int size;
};

TEST(CockpitDialFaceTest, BoundedStrokesPaintTheSamePixelsAsTheFullSearch) {
    const DialCase cases[] = {
        {"speed, as shipped", {140.f, 10.f, 40.f, 1.f}, 256},
        {"revs, as shipped", {3000.f, 250.f, 1000.f, 1000.f}, 256},
        {"revs with decimal figures", {3000.f, 250.f, 500.f, 1000.f}, 96},
        {"odd size, strokes near the edge", {100.f, 5.f, 10.f, 1.f}, 37},
    };
    for (const DialCase& c : cases) {
        SCOPED_TRACE(c.name);
        const kb::TexturePtr painted = content::cockpitDialFace(c.scale, c.size);
        const kb::Texture reference = everyPixelAgainstEveryStroke(c.scale, c.size);
        const std::vector<uint8_t>& got = painted->pixels();
        const std::vector<uint8_t>& want = reference.pixels();
        // The loops below index both images with one counter, so unequal sizes must stop the test
        // here.
        ASSERT_EQ(got.size(), want.size());
        size_t differing = 0, partlyInked = 0;
        for (size_t i = 0; i < want.size(); ++i) differing += got[i] != want[i];
        // A step of four reads the red byte of each pixel. Unblended red is 236, 48 or 26, so a
        // value between 60 and 200 comes from a partly covered pixel; half cover on the face gives
        // 131. This keeps two blank images from passing as equal.
        for (size_t i = 0; i < want.size(); i += 4) partlyInked += want[i] > 60 && want[i] < 200;  // grey edges of strokes
        EXPECT_EQ(differing, 0u);
        EXPECT_GT(partlyInked, 0u) << "the face shows no ticks";
    }
}

TEST(CockpitDialFaceTest, ADegenerateScaleGivesAPlainFace) {
    EXPECT_TRUE(content::cockpitDialStrokes({0.f, 10.f, 20.f, 1.f}, 64).empty());
    EXPECT_TRUE(content::cockpitDialStrokes({140.f, 10.f, 40.f, 1.f}, 0).empty());
    const kb::TexturePtr face = content::cockpitDialFace({0.f, 0.f, 0.f, 1.f}, 32);
    // Row 16, column 16 of a 32-pixel image starts at byte 2112, its red value, less than a pixel
    // from the centre.
    EXPECT_EQ(face->pixels()[(16 * 32 + 16) * 4], 236);  // the pale face, no ink
}

}  // namespace
