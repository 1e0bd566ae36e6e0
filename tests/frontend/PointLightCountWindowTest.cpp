// Point lights switched on and off mid-level light the frame exactly as many
// times as are on.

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

constexpr int kLightsWidth = 640, kLightsHeight = 360;


// The number of point lights in use is a shader uniform: each light switched
// on brightens the lit box, and switching them off again gives back the frame
// drawn before, with no light left over from a slot no longer in use.
TEST(PointLightCountWindow, PointLightsSwitchedOnAndOffMidLevelEachCountOnce) {
    kbtest::GlTestWindow win;
    ASSERT_TRUE(win.open(kLightsWidth, kLightsHeight)) << "no window (run under xvfb-run): " << SDL_GetError();
    kb::Runtime rt;
    kbtest::addCameraFacingOrigin(rt);
    auto grey = std::make_shared<kb::Material>("Grey", kb::Color(0.5f, 0.5f, 0.5f));
    rt.createObject("Wall").addComponent<kb::MeshRenderer>(kb::primitives::box(), grey).transform().setLocalScale({6, 6, 1});
    std::vector<kb::Light*> lamps;
    for (int i = 0; i < 3; ++i) {
        auto& lamp = rt.createObject("Lamp").addComponent<kb::Light>();
        lamp.type = kb::LightType::Point;
        lamp.color = kb::Color(0.25f, 0.25f, 0.25f);
        lamp.range = 8.f;
        lamp.transform().setPosition({float(i - 1), 0, -2});
        lamp.setEnabled(false);
        lamps.push_back(&lamp);
    }
    kb::frontend::FrameRenderer renderer;
    std::string error;
    ASSERT_TRUE(renderer.init(error)) << error;
    auto centre = [&] {
        renderer.render(rt, kLightsWidth, kLightsHeight, 0);
        glFinish();
        const kb::frontend::PixelImage image = kb::frontend::readFramebuffer(kLightsWidth, kLightsHeight);
        return int(image.pixels[(size_t(kLightsHeight / 2) * kLightsWidth + size_t(kLightsWidth / 2)) * size_t(image.channels)]);
    };
    std::vector<int> lit{centre()};
    for (kb::Light* lamp : lamps) {
        lamp->setEnabled(true);
        lit.push_back(centre());
    }
    for (size_t n = 1; n < lit.size(); ++n) EXPECT_GT(lit[n], lit[n - 1] + 4) << "with " << n << " lights on";
    // The unlit shaders were dropped once the lit ones came in (the software
    // rasteriser keeps megabytes per program); only the frame's pair is held.
    EXPECT_EQ(renderer.worldStats().shaderVariants, 2);
    lamps[2]->setEnabled(false);
    lamps[1]->setEnabled(false);
    EXPECT_EQ(centre(), lit[1]) << "one light on again";
    lamps[0]->setEnabled(false);
    EXPECT_EQ(centre(), lit[0]) << "no light on again, from shaders compiled afresh";
    EXPECT_EQ(renderer.worldStats().shaderVariants, 2);
}

}  // namespace
