// The gameplay scene opens under its loading cover: a frame under it leaves
// the city undrawn (preparing it instead) and must show exactly the pixels a
// frame that drew everything shows; once the cover lifts, the preparing
// renderer draws the same frames as a renderer that drew every covered frame.

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "content/ContentRegistry.h"
#include "frontend/capture/Capture.h"
#include "frontend/render/FrameRenderer.h"
#include "platform/app/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "tests/frontend/GlTestWindow.h"

namespace {

constexpr int kCoverWidth = 640, kCoverHeight = 360;

kb::frontend::PixelImage drawnUnderCover(kb::frontend::FrameRenderer& renderer, kb::Runtime& rt) {
    renderer.render(rt, kCoverWidth, kCoverHeight, 0);
    glFinish();
    return kb::frontend::readFramebuffer(kCoverWidth, kCoverHeight);
}

TEST(HiddenWorldWindow, UnderTheLoadingCoverTheSamePixelsAndAfterItTheSameWorld) {
    kbtest::GlTestWindow win;
    ASSERT_TRUE(win.open(kCoverWidth, kCoverHeight)) << "no window (run under xvfb-run): " << SDL_GetError();
    kb::Runtime rt;
    content::registerAll(rt);
    ASSERT_TRUE(rt.openScene("Gameplay"));
    rt.get<kb::Screen>().width = kCoverWidth;
    rt.get<kb::Screen>().height = kCoverHeight;
    rt.advanceFrame(1.0 / 60);
    kb::GameObject* cover = rt.find("LoadingScreen");
    ASSERT_TRUE(cover && cover->activeInHierarchy()) << "the scene opens under its loading cover";

    std::string error;
    kb::frontend::FrameRenderer skipping, drawing;
    ASSERT_TRUE(skipping.init(error)) << error;
    ASSERT_TRUE(drawing.init(error)) << error;
    drawing.setSkipHidden(false);
    for (int frame = 0; frame < 4; ++frame) {
        const kb::frontend::PixelImage a = drawnUnderCover(skipping, rt);
        EXPECT_EQ(skipping.worldStats().drawCalls, 0) << "the hidden city is not drawn";
        const kb::frontend::PixelImage b = drawnUnderCover(drawing, rt);
        EXPECT_GT(drawing.worldStats().drawCalls, 0);
        EXPECT_TRUE(a.pixels == b.pixels) << "frame " << frame << " under the cover";
        rt.advanceFrame(1.0 / 60);
    }

    for (int frame = 0; frame < 600 && cover->activeInHierarchy(); ++frame) {
        rt.advanceFrame(1.0 / 60);
        skipping.render(rt, kCoverWidth, kCoverHeight, 0);  // covered: merging and uploads go on
        drawing.render(rt, kCoverWidth, kCoverHeight, 0);
    }
    ASSERT_FALSE(cover->activeInHierarchy()) << "the loading cover never lifted";
    // The first frames without the cover (the mission dialog over the city).
    for (int frame = 0; frame < 3; ++frame) {
        rt.advanceFrame(1.0 / 60);
        const kb::frontend::PixelImage shown = drawnUnderCover(skipping, rt);
        const kb::frontend::PixelImage expected = drawnUnderCover(drawing, rt);
        EXPECT_GT(skipping.worldStats().drawCalls, 0);
        EXPECT_EQ(skipping.worldStats().drawCalls, drawing.worldStats().drawCalls) << "the same batches";
        EXPECT_TRUE(shown.pixels == expected.pixels) << "frame " << frame << " after the cover";
    }
}

}  // namespace
