#include <gtest/gtest.h>

#include "frontend/render/FrameRenderer.h"

namespace {

using kb::frontend::qualityEffects;

// Every level draws at least as much as the one below it and something
// measurable changes from the lowest to the highest; the top three levels
// (the engine starts at "High") draw the whole world at full resolution.
TEST(QualityEffects, EachLevelDrawsAtLeastAsMuchAsTheOneBelow) {
    constexpr int kLevels = 6;  // "Very Low" to "Ultra"
    auto distance = [](float d) { return d <= 0 ? 1e30f : d; };
    for (int level = 1; level < kLevels; ++level) {
        SCOPED_TRACE(level);
        const auto below = qualityEffects(level - 1, kLevels), here = qualityEffects(level, kLevels);
        EXPECT_LE(here.smallFeaturePixels, below.smallFeaturePixels);
        EXPECT_GE(distance(here.drawDistance), distance(below.drawDistance));
        EXPECT_GE(here.resolutionScale, below.resolutionScale);
        EXPECT_TRUE(here.smallFeaturePixels < below.smallFeaturePixels || here.resolutionScale > below.resolutionScale ||
                    distance(here.drawDistance) > distance(below.drawDistance));
    }
    for (int level = 3; level < kLevels; ++level) {
        EXPECT_EQ(qualityEffects(level, kLevels).drawDistance, 0.f);
        EXPECT_EQ(qualityEffects(level, kLevels).resolutionScale, 1.f);
    }
    EXPECT_EQ(qualityEffects(0, kLevels).resolutionScale, 0.5f);
    EXPECT_GT(qualityEffects(0, kLevels).drawDistance, 0.f);
    // Out of range: the nearest level; a single level changes nothing.
    EXPECT_EQ(qualityEffects(-4, kLevels).resolutionScale, qualityEffects(0, kLevels).resolutionScale);
    EXPECT_EQ(qualityEffects(99, kLevels).smallFeaturePixels, qualityEffects(kLevels - 1, kLevels).smallFeaturePixels);
    EXPECT_EQ(qualityEffects(0, 1).resolutionScale, 1.f);
}

}  // namespace
