#include "frontend/gl/MipChain.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

using kb::frontend::MipLevel;
using kb::frontend::mipChain;

namespace {

std::vector<uint8_t> image(int width, int height, uint8_t value) { return std::vector<uint8_t>(size_t(width) * height * 4, value); }

}  // namespace

TEST(MipChain, HalvesEverySideDownToOneTexel) {
    struct Case {
        int width, height;
        std::vector<std::pair<int, int>> sizes;
    };
    const std::vector<Case> cases = {
        {256, 64, {{128, 32}, {64, 16}, {32, 8}, {16, 4}, {8, 2}, {4, 1}, {2, 1}, {1, 1}}},
        {5, 3, {{2, 1}, {1, 1}}},
        {1, 4, {{1, 2}, {1, 1}}},
        {2, 2, {{1, 1}}},
    };
    for (const Case& c : cases) {
        std::vector<MipLevel> levels = mipChain(image(c.width, c.height, 7), c.width, c.height);
        ASSERT_EQ(levels.size(), c.sizes.size()) << c.width << "x" << c.height;
        for (size_t i = 0; i < levels.size(); ++i) {
            EXPECT_EQ(levels[i].width, c.sizes[i].first) << c.width << "x" << c.height << " level " << i + 1;
            EXPECT_EQ(levels[i].height, c.sizes[i].second) << c.width << "x" << c.height << " level " << i + 1;
            ASSERT_EQ(levels[i].pixels.size(), size_t(levels[i].width) * levels[i].height * 4);
            for (uint8_t v : levels[i].pixels) ASSERT_EQ(v, 7);  // a flat image stays flat
        }
    }
}

TEST(MipChain, EachTexelIsTheRoundedMeanOfTheFourAboveChannelByChannel) {
    // 4x2: the left 2x2 block is black and white in a checker, the right one
    // holds four different texels.
    const std::vector<uint8_t> px = {
        0,   0,   0,   0,   255, 255, 255, 255, 10, 0, 0, 255, 20, 0, 1, 255,  // top row
        255, 255, 255, 255, 0,   0,   0,   0,   30, 0, 2, 255, 41, 0, 2, 0,    // bottom row
    };
    std::vector<MipLevel> levels = mipChain(px, 4, 2);
    ASSERT_EQ(levels.size(), 2u);
    const std::vector<uint8_t> half = {128, 128, 128, 128, 25, 0, 1, 191};
    EXPECT_EQ(levels[0].pixels, half);
    // A side of 1 counts each of the two texels above twice.
    const std::vector<uint8_t> one = {77, 64, 65, 160};
    EXPECT_EQ(levels[1].pixels, one);
}

TEST(MipChain, NothingBelowASingleTexelOrForABadImage) {
    EXPECT_TRUE(mipChain(image(1, 1, 9), 1, 1).empty());
    EXPECT_TRUE(mipChain(image(4, 4, 9), 0, 4).empty());
    EXPECT_TRUE(mipChain(image(4, 4, 9), 4, -1).empty());
    EXPECT_TRUE(mipChain(image(4, 3, 9), 4, 4).empty());  // too few bytes for the size
}
