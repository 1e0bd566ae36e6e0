// Merging still renderers must not change the picture: level 0's street,
// drawn once with the merged batches and once with every renderer on its own,
// gives the same pixels but for rounding, with fewer draw calls. The lowest
// quality level draws the same frame with fewer pixels and a shorter view.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "content/ContentRegistry.h"
#include "frontend/capture/Capture.h"
#include "frontend/render/FrameRenderer.h"
#include "platform/app/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Texture.h"
#include "platform/ui/EventSystem.h"
#include "tests/frontend/GlTestWindow.h"

namespace {

constexpr int kWidth = 640, kHeight = 360;

struct Drawn {
    kb::frontend::PixelImage image;
    kb::frontend::WorldStats stats;
};

/// Draws the runtime's frame a few times (batches form after renderers have
/// stayed still for some frames) without advancing it, and reads the last back.
Drawn draw(kb::Runtime& rt, bool batching, int quality = -1) {
    kb::frontend::FrameRenderer renderer;
    std::string error;
    EXPECT_TRUE(renderer.init(error)) << error;
    renderer.setStaticBatching(batching);
    if (quality >= 0) renderer.setQuality(quality, 6);
    for (int i = 0; i < 8; ++i) renderer.render(rt, kWidth, kHeight, 0);
    glFinish();
    return {kb::frontend::readFramebuffer(kWidth, kHeight), renderer.worldStats()};
}

TEST(StaticBatchingWindow, MergedStreetDrawsTheSamePixelsWithFewerCalls) {
    kbtest::GlTestWindow win;
    ASSERT_TRUE(win.open(kWidth, kHeight)) << "no window (run under xvfb-run): " << SDL_GetError();
    kb::Runtime rt;
    content::registerAll(rt);
    ASSERT_TRUE(rt.openScene("Gameplay"));
    rt.get<kb::Screen>().width = kWidth;
    rt.get<kb::Screen>().height = kHeight;
    bool confirmed = false;
    for (int frame = 0; frame < 600 && !confirmed; ++frame) {
        rt.advanceFrame(1.0 / 60);
        if (kb::GameObject* button = rt.find("ConfirmButton")) confirmed = rt.get<kb::EventSystem>().click(*button);
    }
    ASSERT_TRUE(confirmed) << "the mission dialog never came up";
    for (int frame = 0; frame < 90; ++frame) rt.advanceFrame(1.0 / 60);  // the fade has gone

    const Drawn merged = draw(rt, true);
    const Drawn single = draw(rt, false);
    ASSERT_EQ(merged.image.pixels.size(), single.image.pixels.size());
    EXPECT_EQ(merged.stats.cameras, single.stats.cameras);
    EXPECT_LT(merged.stats.drawCalls * 3, single.stats.drawCalls * 2) << merged.stats.drawCalls << " vs " << single.stats.drawCalls;
    // Vertices moved to the world on the CPU round differently from the GPU's
    // transform: a few edge pixels may flip, no region may change.
    int differing = 0, worst = 0;
    const size_t step = size_t(merged.image.channels);
    for (size_t i = 0; i < merged.image.pixels.size(); i += step) {
        int d = 0;
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(merged.image.pixels[i + c]) - int(single.image.pixels[i + c])));
        worst = std::max(worst, d);
        differing += d > 8;
    }
    EXPECT_LT(differing, kWidth * kHeight / 200) << "worst channel difference " << worst;

    // The lowest quality level: the same view, less of it drawn.
    const Drawn low = draw(rt, true, 0);
    EXPECT_LT(low.stats.drawn, merged.stats.drawn);
    int lowDiffering = 0;
    for (size_t i = 0; i < low.image.pixels.size(); i += step)
        lowDiffering += std::abs(int(low.image.pixels[i]) - int(merged.image.pixels[i])) > 8;
    EXPECT_GT(lowDiffering, 0) << "a quarter of the pixels, scaled up, must show";
    EXPECT_LT(lowDiffering, kWidth * kHeight / 3) << "but still the same street";
}

// Two still boxes are merged while a third with the same mesh moves: the
// moving one keeps its own copy of the mesh on the GPU and is drawn.
TEST(StaticBatchingWindow, AMeshSharedByMergedAndMovingRenderersStillDrawsTheMovingOne) {
    kbtest::GlTestWindow win;
    ASSERT_TRUE(win.open(kWidth, kHeight)) << "no window (run under xvfb-run): " << SDL_GetError();
    kb::Runtime rt;
    kbtest::addCameraFacingOrigin(rt);
    auto box = kb::primitives::box();
    auto red = std::make_shared<kb::Material>("Red", kb::Color(1, 0, 0));
    red->shading = kb::ShadingMode::Unlit;
    kb::Transform* mover = nullptr;
    for (float x : {0.5f, 3.f, -3.f}) {  // the first two share a tile
        auto& go = rt.createObject("Box");
        go.transform().setPosition({x, 0, 0});
        go.addComponent<kb::MeshRenderer>(box, red);
        if (x < 0) mover = &go.transform();
    }
    kb::frontend::FrameRenderer renderer;
    std::string error;
    ASSERT_TRUE(renderer.init(error)) << error;
    for (int i = 0; i < 12; ++i) {
        mover->setPosition({-3.f, 0.01f * float(i % 2), 0});  // never still for two frames running
        renderer.render(rt, kWidth, kHeight, 0);
    }
    glFinish();
    const kb::frontend::PixelImage image = kb::frontend::readFramebuffer(kWidth, kHeight);
    // Along the middle row: three separate red runs, one per box.
    int runs = 0;
    bool inRed = false;
    for (int x = 0; x < kWidth; ++x) {
        const uint8_t* p = &image.pixels[(size_t(kHeight / 2) * kWidth + size_t(x)) * size_t(image.channels)];
        const bool isRed = p[0] > 200 && p[1] < 50 && p[2] < 50;
        runs += isRed && !inRed;
        inRed = isRed;
    }
    EXPECT_EQ(renderer.worldStats().drawCalls, 2) << "one merged batch, one single box";
    EXPECT_EQ(runs, 3) << "the moving box is drawn beside the two merged ones";
}

}  // namespace
