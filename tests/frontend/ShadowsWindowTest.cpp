// Contact shadows drawn for real: seen from above, the ground under a
// person's and a building-sized shadow is clearly darker than the open ground
// round it, and at the "Low" quality level the same ground stays unshaded.

#include <gtest/gtest.h>

#include "tests/frontend/WindowTestSupport.h"

#include <filesystem>

#include "content/world/Characters.h"
#include "content/world/ContactShadows.h"
#include "content/world/GroundShadow.h"
#include "frontend/WindowApp.h"
#include "frontend/capture/ImageFile.h"
#include "platform/app/Application.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"

namespace {

namespace fs = std::filesystem;

int brightness(const kb::frontend::PixelImage& image, int x, int y) {
    const uint8_t* p = &image.pixels[(size_t(y) * image.width + x) * 4];
    return p[0] + p[1] + p[2];
}

TEST(ShadowsWindow, ContactShadowsDarkenTheGroundUnlessTheQualityIsLow) {
    fs::path data = kbtest::screenshotFolder() / "shadows";
    fs::remove_all(data);
    fs::create_directories(data);
    for (int quality : {3, 1}) {
        kb::Runtime rt;
        auto& app = rt.get<kb::Application>();
        app.setDataFolder(data);
        app.setQualityLevel(quality);
        {
            kb::Runtime::BuildScope scope(rt);
            auto ground = std::make_shared<kb::Material>("Ground", kb::Color::rgb8(200, 200, 200));
            ground->shading = kb::ShadingMode::Unlit;
            rt.createObject("Ground").addComponent<kb::MeshRenderer>(kb::primitives::plane({40, 40}), ground);
            // A patch like a building's foot band, left of the middle.
            auto band = std::make_shared<kb::Mesh>();
            content::addSoftRect(*band, {-4, content::kShadowLift, 0}, {1.5f, 1.5f}, 0, 1.f, content::ShadowStrength::Dark);
            kb::GameObject& patch = rt.createObject("Patch");
            auto& r = patch.addComponent<kb::MeshRenderer>(band, content::contactShadowMaterial());
            patch.addComponent<content::GroundShadow>().shadow = r;
            // A person right of the middle, seen from straight above.
            content::buildCharacter(rt, nullptr, 2, "Person").transform().setPosition({4, 0, 0});
            kb::GameObject& eye = rt.createObject("Eye");
            eye.transform().setPosition({0, 12, 0});
            eye.transform().setEulerAngles({90, 0, 0});
            eye.addComponent<kb::Camera>().fieldOfView = 60.f;
        }
        int frame = 0;
        auto& hook = rt.createObject("Hook").addComponent<kbtest::FrameHook>();
        hook.onFrame = [&] {
            if (++frame == 3) app.captureScreenshot("ground" + std::to_string(quality) + ".png", 1);
            if (frame == 6) app.quit();
        };
        kb::WindowOptions options;
        options.frames = 60;
        options.pace = false;
        kb::WindowApp window(options);
        ASSERT_EQ(window.run(rt), 0);

        std::string error;
        auto shot = kb::frontend::readPng(data / ("ground" + std::to_string(quality) + ".png"), error);
        ASSERT_TRUE(shot) << error;
        // The camera looks down +y onto x right: world x = -4 is left of the middle.
        const int w = shot->width, h = shot->height;
        const float metresToPixels = 0.5f * static_cast<float>(h) / (12.f * std::tan(30.f * kb::kDegToRad));
        const int open = brightness(*shot, w / 2, h / 2);
        const int band = brightness(*shot, w / 2 - static_cast<int>(4 * metresToPixels), h / 2);
        // Beside the person's feet on the side toward the middle: from above,
        // the body leans away from the middle of the view, so that side is clear.
        const int feet = brightness(*shot, w / 2 + static_cast<int>((4 - 0.33f) * metresToPixels), h / 2);
        if (content::GroundShadow::drawnAt(quality)) {
            EXPECT_LT(band, open * 3 / 4) << "quality " << quality;
            EXPECT_LT(feet, open * 9 / 10) << "quality " << quality;
        } else {
            EXPECT_EQ(band, open) << "quality " << quality;
            EXPECT_EQ(feet, open) << "quality " << quality;
        }
    }
}

}  // namespace
