// The game's window for real, under Xvfb: a small street scene built from
// primitives and procedural textures, drawn through WindowApp; screenshots
// are written, read back and checked.

#include <gtest/gtest.h>

#include "tests/frontend/WindowTestSupport.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>

#include "frontend/WindowApp.h"
#include "frontend/capture/ImageFile.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/minimap/Minimap.h"
#include "platform/minimap/MinimapItem.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

namespace fs = std::filesystem;
using kb::Color;
using kb::Vec3;

/// Calls a test's function every frame with the frame number (from 1).
class FrameScript : public kb::Component {
    KB_COMPONENT(FrameScript)
public:
    std::function<void(int)> onFrame;

protected:
    void onUpdate() override {
        if (onFrame) onFrame(++frame_);
    }

private:
    int frame_ = 0;
};

const Color kTextColor = Color::rgb8(255, 214, 0);  // the HUD's amber
const Color kPanelColor = Color::rgb8(200, 30, 40);
const Color kMarkerColor = Color::rgb8(40, 220, 250);

using kbtest::screenshotFolder;

kb::MaterialPtr material(const std::string& name, Color c, kb::TexturePtr texture = nullptr) {
    auto m = std::make_shared<kb::Material>(name, c);
    m->mainTexture = std::move(texture);
    return m;
}

/// A street: ground, a road with markings, a bus ahead of the camera, a
/// building, the sun; a HUD canvas with the timer text and a panel.
void buildStreet(kb::Runtime& rt) {
    kb::Runtime::BuildScope scope(rt);
    auto& cam = rt.createObject("Main Camera").addComponent<kb::Camera>();
    cam.transform().setPosition({-3, 3.5f, -9});
    cam.transform().lookAt({0, 1.5f, 6});

    auto& sun = rt.createObject("Sun").addComponent<kb::Light>();
    sun.transform().setEulerAngles({50, -30, 0});

    auto& ground = rt.createObject("Ground");
    ground.addComponent<kb::MeshRenderer>(kb::primitives::plane({200, 200}, 4),
                                          material("Grass", Color::rgb8(90, 140, 70)));
    auto& road = rt.createObject("Road");
    road.transform().setPosition({0, 0.02f, 0});
    auto roadMaterial = material("Road", Color::white(), kb::textures::road());
    road.addComponent<kb::MeshRenderer>(kb::primitives::roadStrip({{0, 0, -40}, {0, 0, 80}}, 8.f, 10.f), roadMaterial);

    auto& bus = rt.createObject("Bus");
    bus.transform().setPosition({1.5f, 1.6f, 6});
    bus.addComponent<kb::MeshRenderer>(
        kb::primitives::box({2.5f, 3.f, 12.f}),
        material("Livery", Color::white(),
                 kb::textures::livery(kb::textures::LiveryPattern::Band, Color::rgb8(240, 240, 235),
                                      Color::rgb8(20, 90, 180))));
    for (int i = 0; i < 4; ++i) {
        auto& wheel = rt.createObject("Wheel", &bus.transform());
        wheel.transform().setLocalPosition({i % 2 ? 1.25f : -1.25f, -1.1f, i < 2 ? 4.f : -4.f});
        wheel.transform().setLocalEulerAngles({0, 0, 90});
        wheel.addComponent<kb::MeshRenderer>(kb::primitives::cylinder(0.55f, 0.4f, 20),
                                             material("Tyre", Color::rgb8(25, 25, 25)));
    }
    auto& building = rt.createObject("Building");
    building.transform().setPosition({-14, 6, 20});
    building.addComponent<kb::MeshRenderer>(
        kb::primitives::box({10, 12, 10}),
        material("Brick", Color::white(),
                 kb::textures::brickFacade(Color::rgb8(150, 70, 50), Color::rgb8(200, 200, 190),
                                           Color::rgb8(60, 90, 120))));

    auto& canvasObject = rt.createObject("HUD");
    canvasObject.addComponent<kb::RectTransform>();
    canvasObject.addComponent<kb::Canvas>();
    auto& panel = rt.createObject("Panel", &canvasObject.transform());
    auto& panelRect = panel.addComponent<kb::RectTransform>();
    panelRect.anchorMin = panelRect.anchorMax = {0, 1};
    panelRect.pivot = {0, 1};
    panelRect.anchoredPosition = {20, -20};
    panelRect.sizeDelta = {160, 60};
    panel.addComponent<kb::Image>().color = kPanelColor;

    // The minimap in the bottom-left corner with the bus's marker in its middle.
    auto& map = rt.createObject("MapView", &canvasObject.transform());
    auto& mapRect = map.addComponent<kb::RectTransform>();
    mapRect.anchorMin = mapRect.anchorMax = mapRect.pivot = {0, 0};
    mapRect.anchoredPosition = {20, 20};
    mapRect.sizeDelta = {200, 200};
    map.addComponent<kb::Image>().color = Color(0.1f, 0.2f, 0.12f, 0.75f);
    map.addComponent<kb::Minimap>().setTarget(&bus.transform());
    auto& marker = bus.addComponent<kb::MinimapItem>();
    marker.iconColor = kMarkerColor;
    marker.size = 24;

    auto& timer = rt.createObject("Timer", &canvasObject.transform());
    auto& timerRect = timer.addComponent<kb::RectTransform>();
    timerRect.anchorMin = timerRect.anchorMax = {0.5f, 1};
    timerRect.pivot = {0.5f, 1};
    timerRect.anchoredPosition = {0, -20};
    timerRect.sizeDelta = {360, 70};
    auto& text = timer.addComponent<kb::Text>("01:30");
    text.fontSize = 56;
    text.bold = true;
    text.color = kTextColor;
}

struct Region {
    int x0, y0, x1, y1;  // pixels of a 1280x720 image, from the top-left
};

int countNear(const kb::frontend::PixelImage& img, Region r, Color c, int tolerance) {
    int n = 0;
    for (int y = r.y0; y < r.y1; ++y) {
        for (int x = r.x0; x < r.x1; ++x) {
            const uint8_t* p = &img.pixels[(size_t(y) * img.width + x) * 4];
            if (std::abs(p[0] - int(c.r * 255)) <= tolerance && std::abs(p[1] - int(c.g * 255)) <= tolerance &&
                std::abs(p[2] - int(c.b * 255)) <= tolerance)
                ++n;
        }
    }
    return n;
}

int distinctColours(const kb::frontend::PixelImage& img, Region r) {
    std::set<uint32_t> seen;
    for (int y = r.y0; y < r.y1; y += 2)
        for (int x = r.x0; x < r.x1; x += 2) {
            const uint8_t* p = &img.pixels[(size_t(y) * img.width + x) * 4];
            seen.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
        }
    return static_cast<int>(seen.size());
}

TEST(WindowApp, DrawsTheWorldAndTheInterfaceIntoAScreenshot) {
    kb::Runtime rt;
    buildStreet(rt);
    fs::path shot = screenshotFolder() / "street.png";
    fs::remove(shot);
    kb::WindowOptions options;
    options.screenshotPath = shot;
    options.frames = 5;
    options.pace = false;
    kb::WindowApp app(options);
    ASSERT_EQ(app.run(rt), 0);
    EXPECT_EQ(app.stats().frames, 5);
    EXPECT_GE(app.stats().drawnRenderers, 8);

    std::string error;
    auto image = kb::frontend::readPng(shot, error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->width, 1280);
    ASSERT_EQ(image->height, 720);

    // The world: the bus and the street fill the middle with many shades;
    // the sky gradient sits above the horizon.
    EXPECT_GT(distinctColours(*image, {440, 250, 840, 550}), 50);
    EXPECT_GT(distinctColours(*image, {0, 120, 1280, 200}), 5);
    // The interface: the timer's text colour at the top centre, nowhere near the bottom.
    int textPixels = countNear(*image, {460, 20, 820, 90}, kTextColor, 12);
    EXPECT_GT(textPixels, 300);
    EXPECT_LT(countNear(*image, {460, 620, 820, 700}, kTextColor, 12), textPixels / 10);
    // The minimap's marker at the map's centre (120, 120 from the bottom-left).
    EXPECT_GT(countNear(*image, {110, 590, 130, 610}, kMarkerColor, 6), 200);
    // The panel's plain colour at the top left.
    EXPECT_GT(countNear(*image, {20, 20, 180, 80}, kPanelColor, 3), 160 * 60 * 9 / 10);
}

TEST(WindowApp, CapturesAtTheRequestedMultiplierAndQuitsWhenTheGameAsksLeavingItsLastFrame) {
    kb::Runtime rt;
    buildStreet(rt);
    fs::path data = screenshotFolder() / "data";
    fs::remove_all(data);
    fs::create_directories(data);
    auto& application = rt.get<kb::Application>();
    application.setDataFolder(data);
    auto& script = rt.createObject("Script").addComponent<FrameScript>();
    script.onFrame = [&](int frame) {
        if (frame == 2) {
            EXPECT_TRUE(application.captureScreenshot("Image 1.png", 2));
        }
        if (frame == 3) application.quit();
    };
    kb::WindowOptions options;
    options.width = 640;
    options.height = 360;
    options.pace = false;
    options.screenshotPath = data / "last.png";  // no frame limit: the game's quit ends the run
    kb::WindowApp app(options);
    ASSERT_EQ(app.run(rt), 0);
    EXPECT_EQ(app.stats().frames, 3);
    std::string lastError;
    auto last = kb::frontend::readPng(data / "last.png", lastError);
    ASSERT_TRUE(last) << "a run that quits itself still leaves its last frame: " << lastError;
    EXPECT_EQ(last->width, 640);

    std::string error;
    auto image = kb::frontend::readPng(data / "Image 1.png", error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, 1280);
    EXPECT_EQ(image->height, 720);
    // Drawn at twice the size, the same layout: the timer still sits top centre.
    EXPECT_GT(countNear(*image, {460, 20, 820, 90}, kTextColor, 12), 300);
}

TEST(WindowApp, KeysAndTheMouseReachTheEngineAndClosingTheWindowQuits) {
    kb::Runtime rt;
    buildStreet(rt);
    auto& input = rt.get<kb::Input>();
    bool sawW = false, sawClick = false;
    kb::Vec2 mouse{-1, -1};
    auto& script = rt.createObject("Script").addComponent<FrameScript>();
    script.onFrame = [&](int frame) {
        if (frame == 2) {
            SDL_Event key{};
            key.type = SDL_KEYDOWN;
            key.key.keysym.scancode = SDL_SCANCODE_W;
            SDL_PushEvent(&key);
            SDL_Event press{};
            press.type = SDL_MOUSEBUTTONDOWN;
            press.button.button = SDL_BUTTON_LEFT;
            press.button.x = 100;
            press.button.y = 700;
            SDL_PushEvent(&press);
        }
        if (input.getKeyDown(kb::Key::W)) sawW = true;
        if (input.getMouseButtonDown(0)) {
            sawClick = true;
            mouse = input.mousePosition();
        }
        if (frame == 5) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    };
    kb::WindowOptions options;
    options.frames = 100;  // a safety net: the close event ends it long before
    options.pace = false;
    kb::WindowApp app(options);
    ASSERT_EQ(app.run(rt), 0);
    EXPECT_EQ(app.stats().frames, 6);  // the close is read at the start of the next frame
    EXPECT_TRUE(sawW);
    EXPECT_TRUE(sawClick);
    EXPECT_EQ(mouse, kb::Vec2(100, 20));  // from the bottom-left
}

// F3 shows the frame figures over the game, top left, and a second F3 hides
// them; the window counts every frame after the first with its draw calls.
TEST(WindowApp, F3ShowsTheFrameStatisticsOverTheGame) {
    for (int presses : {0, 1, 2}) {
        SCOPED_TRACE(std::to_string(presses) + " presses of F3");
        kb::Runtime rt;
        buildStreet(rt);
        auto& script = rt.createObject("Script").addComponent<FrameScript>();
        script.onFrame = [presses](int frame) {
            if (frame < 1 || frame > presses) return;
            SDL_Event key{};
            key.type = SDL_KEYDOWN;
            key.key.keysym.scancode = SDL_SCANCODE_F3;
            SDL_PushEvent(&key);
        };
        fs::path shot = screenshotFolder() / ("stats-" + std::to_string(presses) + ".png");
        fs::remove(shot);
        kb::WindowOptions options;
        options.screenshotPath = shot;
        options.frames = 6;
        options.pace = false;
        kb::WindowApp app(options);
        ASSERT_EQ(app.run(rt), 0);
        EXPECT_EQ(app.frameStats().frames(), 5);
        EXPECT_GT(app.frameStats().drawCallsPerFrame(), 0);
        std::string error;
        auto image = kb::frontend::readPng(shot, error);
        ASSERT_TRUE(image) << error;
        // The overlay's band and its pale yellow text sit over the panel's top edge.
        const int text = countNear(*image, {0, 0, 700, 26}, Color(1, 1, 0.6f), 40);
        if (presses == 1) EXPECT_GT(text, 150);
        else EXPECT_LT(text, 20);
    }
}

TEST(WindowApp, AnUnwritableScreenshotIsAFailureNotASuccess) {
    kb::Runtime rt;
    buildStreet(rt);
    fs::path folder = screenshotFolder() / "occupied.png";
    fs::create_directories(folder);  // a folder stands where the file should go
    kb::WindowOptions options;
    options.width = 320;
    options.height = 180;
    options.screenshotPath = folder;
    options.frames = 1;
    options.pace = false;
    kb::WindowApp app(options);
    EXPECT_EQ(app.run(rt), 2);
}

TEST(WindowApp, AWindowLargerThanTheDisplayOpensAtTheDisplaysSize) {
    kb::Runtime rt;
    buildStreet(rt);
    fs::path shot = screenshotFolder() / "huge.png";
    fs::remove(shot);
    kb::LogCapture log;
    kb::WindowOptions options;
    options.width = 16384;
    options.height = 16384;
    options.screenshotPath = shot;
    options.frames = 1;
    options.pace = false;
    kb::WindowApp app(options);
    ASSERT_EQ(app.run(rt), 0);
    EXPECT_TRUE(log.contains("is larger than the display's usable")) << "the clamp is logged";
    std::string error;
    auto image = kb::frontend::readPng(shot, error);
    ASSERT_TRUE(image) << error;
    // Xvfb's screen is 1280 x 720: a square window of at most its height.
    EXPECT_LE(image->width, 1280);
    EXPECT_LE(image->height, 720);
    EXPECT_EQ(image->width, image->height);
}

}  // namespace
