#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

#include "frontend/render/TexturePrepainter.h"

namespace {

using kb::Texture;
using kb::TexturePtr;
using kb::frontend::TexturePrepainter;

/// A texture whose painter counts its runs and fills every byte with `value`.
TexturePtr counted(std::atomic<int>& runs, uint8_t value) {
    return std::make_shared<Texture>("Counted", 64, 64, [&runs, value](Texture& t) {
        ++runs;
        for (uint8_t& b : t.editPixels()) b = value;
    });
}

// Whoever gets to a texture first paints it, exactly once: the workers, the
// drawing thread asking for it (in any order), or finish for the rest.
TEST(TexturePrepainterTest, EveryTextureIsPaintedOnceWhoeverAsksFirst) {
    for (unsigned workers : {0u, 1u, 3u}) {
        std::vector<std::atomic<int>> runs(40);
        std::vector<TexturePtr> textures;
        for (size_t i = 0; i < runs.size(); ++i) textures.push_back(counted(runs[i], static_cast<uint8_t>(i)));
        TexturePrepainter prepainter;
        prepainter.start(textures, workers);
        // The drawing thread asks for every other texture, last first.
        for (size_t i = textures.size(); i-- > 0;)
            if (i % 2 == 0) {
                prepainter.waitFor(textures[i].get());
                ASSERT_TRUE(textures[i]->painted()) << "workers " << workers << ", texture " << i;
                EXPECT_EQ(textures[i]->pixels()[100], static_cast<uint8_t>(i));
            }
        prepainter.finish();
        for (size_t i = 0; i < textures.size(); ++i) {
            EXPECT_TRUE(textures[i]->painted()) << "workers " << workers << ", texture " << i;
            EXPECT_EQ(runs[i].load(), 1) << "workers " << workers << ", texture " << i;
            EXPECT_EQ(textures[i]->pixels()[0], static_cast<uint8_t>(i));
        }
        EXPECT_EQ(prepainter.size(), 0u);
    }
}

// Painted textures, repeats and empty slots are not taken; a texture outside
// the set is left to its own first read.
TEST(TexturePrepainterTest, TakesOnlyUnpaintedTexturesOnce) {
    std::atomic<int> a{0}, b{0}, outside{0};
    TexturePtr pending = counted(a, 1), painted = counted(b, 2), other = counted(outside, 3);
    (void)painted->pixels();
    TexturePrepainter prepainter;
    prepainter.start({pending, pending, nullptr, painted}, 2);
    EXPECT_EQ(prepainter.size(), 1u);
    prepainter.waitFor(other.get());
    EXPECT_FALSE(other->painted());
    prepainter.finish();
    EXPECT_EQ(a.load(), 1);
    EXPECT_EQ(b.load(), 1);
    EXPECT_EQ(outside.load(), 0);
}

}  // namespace
