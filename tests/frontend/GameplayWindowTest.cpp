// The game itself in a window under Xvfb: the gameplay scene of level 0 from
// the shipped content, the mission confirmed through the interface as a
// player's click would, driven until the start-of-driving fade has gone, a
// screen capture written through the engine's request and checked for the
// world and the HUD's timer.

#include <gtest/gtest.h>

#include "tests/frontend/WindowTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <set>

#include "content/ContentRegistry.h"
#include "frontend/WindowApp.h"
#include "frontend/capture/ImageFile.h"
#include "level/GameplayController.h"
#include "level/Timer.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

namespace {

namespace fs = std::filesystem;

using kbtest::screenshotFolder;

/// A UI element's rectangle in image pixels (from the top-left) at the screen size.
struct PixelRect {
    int x0, y0, x1, y1;
};
PixelRect pixelsOf(const kb::RectTransform& r, const kb::Canvas& canvas, int w, int h) {
    kb::UiRect u = r.worldRect();
    float s = canvas.scaleFactor(w, h);
    return {std::max(0, int(u.x * s)), std::max(0, h - int((u.y + u.height) * s)), std::min(w, int((u.x + u.width) * s)),
            std::min(h, h - int(u.y * s))};
}

TEST(GameplayWindow, LevelZeroDrawsTheBusAndTheTimerAfterTheMissionIsConfirmed) {
    kb::Runtime rt;
    content::registerAll(rt);
    ASSERT_TRUE(rt.openScene("Gameplay"));
    fs::path data = screenshotFolder() / "gameplay";
    fs::remove_all(data);
    fs::create_directories(data);
    auto& app = rt.get<kb::Application>();
    app.setDataFolder(data);

    // The test steps the game itself by 1/60 s of game time per frame, so what
    // is on screen depends on game time only, never on how fast frames draw.
    kb::WindowOptions options;
    options.pace = false;
    kb::WindowApp window(options);
    ASSERT_TRUE(window.open(rt));

    // Waits on the game's own state: the mission dialog's confirm button, then
    // the countdown running and the start-of-driving black-out hiding itself. The bound is a safety net
    // in game time, far beyond what the level needs.
    constexpr double kFrame = 1.0 / 60.0, kGiveUpAfter = 60.0;
    bool confirmed = false, captured = false;
    kb::Color timerColor;
    PixelRect timerPixels{};
    for (int frame = 0; !captured && frame * kFrame < kGiveUpAfter; ++frame) {
        rt.advanceFrame(kFrame);
        // Drawing every sixth frame keeps the test quick in the software renderer.
        if (frame % 6 == 0) {
            ASSERT_TRUE(window.frame(rt, false)) << "the window closed before the capture";
        }
        auto* controller = rt.findObjectOfType<kerbside::GameplayController>();
        ASSERT_NE(controller, nullptr);
        if (!confirmed) {
            if (kb::GameObject* button = rt.find("ConfirmButton")) confirmed = rt.get<kb::EventSystem>().click(*button);
            continue;
        }
        const kerbside::Timer* countdown = controller->timer.get();
        if (!countdown || !countdown->isRunning) continue;  // driving has not begun
        kb::GameObject* blackOut = controller->BlackOut.get();
        if (blackOut && blackOut->activeInHierarchy()) continue;  // the fade still covers the HUD
        kb::GameObject* timerText = rt.find("TimerText");
        ASSERT_NE(timerText, nullptr);
        timerColor = timerText->getComponent<kb::Text>()->color;
        timerPixels = pixelsOf(*timerText->getComponent<kb::RectTransform>(),
                               *timerText->getComponentInParent<kb::Canvas>(), 1280, 720);
        ASSERT_TRUE(app.captureScreenshot("level0.png", 1));
        captured = true;
    }
    ASSERT_TRUE(confirmed) << "the mission dialog's confirm button never came up in " << kGiveUpAfter << " s of game time";
    ASSERT_TRUE(captured) << "no countdown running without the black-out after " << kGiveUpAfter << " s of game time";
    window.frame(rt, false);  // carries out the capture
    ASSERT_EQ(window.finish(), 0);

    std::string error;
    auto image = kb::frontend::readPng(data / "level0.png", error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->width, 1280);
    ASSERT_EQ(image->height, 720);

    // The world: the bus fills the middle of the driving camera's view.
    std::set<uint32_t> shades;
    for (int y = 260; y < 560; y += 2)
        for (int x = 400; x < 880; x += 2) {
            const uint8_t* p = &image->pixels[(size_t(y) * image->width + x) * 4];
            shades.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
        }
    EXPECT_GT(shades.size(), 40u);
    // The HUD: the timer's digits in the timer text's colour.
    int textPixels = 0;
    for (int y = timerPixels.y0; y < timerPixels.y1; ++y)
        for (int x = timerPixels.x0; x < timerPixels.x1; ++x) {
            const uint8_t* p = &image->pixels[(size_t(y) * image->width + x) * 4];
            textPixels += std::abs(p[0] - int(timerColor.r * 255)) <= 16 && std::abs(p[1] - int(timerColor.g * 255)) <= 16 &&
                          std::abs(p[2] - int(timerColor.b * 255)) <= 16;
        }
    EXPECT_GT(textPixels, 150) << "timer rect " << timerPixels.x0 << "," << timerPixels.y0 << " - " << timerPixels.x1
                               << "," << timerPixels.y1;
}

}  // namespace
