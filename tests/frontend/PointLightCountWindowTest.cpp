// Point lights switched on and off mid-level light the frame exactly as many
// times as are on; a scene that holds point lights, all switched off, draws
// with the shaders that have room for them and shows the same pixels as a
// scene without any.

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
#include "platform/render/RenderSettings.h"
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
    // Only the frame's pair is held (the software rasteriser keeps megabytes per program).
    EXPECT_EQ(renderer.worldStats().shaderVariants, 2);
    lamps[2]->setEnabled(false);
    lamps[1]->setEnabled(false);
    EXPECT_EQ(centre(), lit[1]) << "one light on again";
    lamps[0]->setEnabled(false);
    EXPECT_EQ(centre(), lit[0]) << "no light on again";
    EXPECT_EQ(renderer.worldStats().shaderVariants, 2);
}

kb::frontend::PixelImage drawn(kb::frontend::FrameRenderer& renderer, kb::Runtime& rt) {
    renderer.render(rt, kLightsWidth, kLightsHeight, 0);
    glFinish();
    return kb::frontend::readFramebuffer(kLightsWidth, kLightsHeight);
}

// The headlights by day and the rain's lightning before the rain: lights that
// stand by switched off. Their scene draws with the pair that has room for
// point lights from the start, so one coming on compiles nothing mid-level,
// and with none on its pixels are those of the pair without them.
TEST(PointLightCountWindow, LightsStandingBySwitchedOffChangeNoPixelAndNeedNoCompileToComeOn) {
    kbtest::GlTestWindow win;
    ASSERT_TRUE(win.open(kLightsWidth, kLightsHeight)) << "no window (run under xvfb-run): " << SDL_GetError();
    for (const bool fog : {false, true}) {
        SCOPED_TRACE(fog ? "with fog" : "without fog");
        kb::Runtime rt;
        kbtest::addCameraFacingOrigin(rt);
        rt.get<kb::RenderSettings>().fog = fog;
        rt.get<kb::RenderSettings>().fogMode = kb::FogMode::Exponential;
        rt.get<kb::RenderSettings>().fogDensity = 0.05f;
        rt.createObject("Sun").addComponent<kb::Light>().transform().setEulerAngles({30, 20, 0});
        auto grey = std::make_shared<kb::Material>("Grey", kb::Color(0.5f, 0.6f, 0.7f));
        auto& ball = rt.createObject("Ball").addComponent<kb::MeshRenderer>(kb::primitives::sphere(), grey);
        ball.transform().setLocalScale({6, 6, 6});
        kb::frontend::FrameRenderer renderer;
        std::string error;
        ASSERT_TRUE(renderer.init(error)) << error;
        const kb::frontend::PixelImage withoutLights = drawn(renderer, rt);

        auto& lamp = rt.createObject("Lamp").addComponent<kb::Light>();
        lamp.type = kb::LightType::Point;
        lamp.range = 8.f;
        lamp.transform().setPosition({0, 0, -4});
        lamp.setEnabled(false);
        const kb::frontend::PixelImage standingBy = drawn(renderer, rt);
        EXPECT_TRUE(renderer.worldStats().compiledShaders) << "the pair with room for point lights";
        EXPECT_EQ(renderer.worldStats().shaderVariants, 2);
        EXPECT_TRUE(standingBy.pixels == withoutLights.pixels) << "a light switched off changes no pixel";

        lamp.setEnabled(true);
        const kb::frontend::PixelImage lit = drawn(renderer, rt);
        EXPECT_FALSE(renderer.worldStats().compiledShaders) << "switching it on compiles nothing";
        EXPECT_FALSE(lit.pixels == withoutLights.pixels) << "the light shows";
    }
}

}  // namespace
