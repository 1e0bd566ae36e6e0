// Textures keep their top row at the top, full size and in their mip levels.

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/capture/Capture.h"
#include "frontend/render/FrameRenderer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Texture.h"
#include "tests/frontend/GlTestWindow.h"

namespace {

constexpr int kPictureWidth = 640, kPictureHeight = 360;


// Textures go up row by row into their flipped place: the image's top row
// shows at the top, full size and in the smaller mip levels, for heights that
// halve evenly and for those that do not.
TEST(TextureOrientationWindow, TexturesShowTheirTopRowAtTheTopAtEverySize) {
    kbtest::GlTestWindow win;
    ASSERT_TRUE(win.open(kPictureWidth, kPictureHeight)) << "no window (run under xvfb-run): " << SDL_GetError();
    for (int height : {64, 48}) {
        for (float size : {8.f, 0.6f}) {  // magnified, then small enough for the mip levels
            kb::Runtime rt;
            kbtest::addCameraFacingOrigin(rt);
            auto picture = std::make_shared<kb::Texture>("Halves", 64, height);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < 64; ++x) picture->setPixel(x, y, y < height / 2 ? kb::Color(1, 0, 0) : kb::Color(0, 0, 1));
            auto shown = std::make_shared<kb::Material>("Shown", kb::Color(1, 1, 1));
            shown->shading = kb::ShadingMode::Unlit;
            shown->mainTexture = picture;
            rt.createObject("Sign").addComponent<kb::MeshRenderer>(kb::primitives::quad({size, size}), shown);
            kb::frontend::FrameRenderer renderer;
            std::string error;
            ASSERT_TRUE(renderer.init(error)) << error;
            renderer.render(rt, kPictureWidth, kPictureHeight, 0);
            glFinish();
            const kb::frontend::PixelImage image = kb::frontend::readFramebuffer(kPictureWidth, kPictureHeight);
            // Down the middle column, from the top of the screen (the image's first row).
            std::string seen;
            for (int y = 0; y < kPictureHeight; ++y) {
                const uint8_t* p = &image.pixels[(size_t(y) * kPictureWidth + size_t(kPictureWidth / 2)) * size_t(image.channels)];
                char c = p[0] > 150 && p[2] < 100 ? 'r' : p[2] > 150 && p[0] < 100 ? 'b' : 0;
                if (c && (seen.empty() || seen.back() != c)) seen += c;
            }
            EXPECT_EQ(seen, "rb") << "height " << height << ", size " << size;
        }
    }
}

}  // namespace
