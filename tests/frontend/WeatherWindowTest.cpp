// The look of a level in the window under Xvfb: the noon level in clear
// weather, and the night level dry and with the rain started, each captured
// after the mission is confirmed. Night with rain is darker than noon, and its
// rain streaks show as pale thin marks the dry night does not have.

#include <gtest/gtest.h>

#include "tests/frontend/WindowTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "app/PreferenceKeys.h"
#include "content/ContentRegistry.h"
#include "frontend/WindowApp.h"
#include "frontend/capture/ImageFile.h"
#include "menus/DailyRewardsHandler.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Widgets.h"
#include "world/RainLights.h"
#include "world/TimeLineController.h"

namespace {

namespace fs = std::filesystem;

using WeatherFrameHook = kbtest::FrameHook;

using kbtest::screenshotFolder;

struct Shot {
    double meanLuma = 0;
    int streakPixels = 0;  ///< pale pixels brighter than both neighbours a few pixels left and right
};

/// Plays a level in the window until the mission is confirmed and the rain is
/// as asked, then captures it and measures the world part of the picture.
Shot capture(int level, bool rain, const std::string& name) {
    kb::Runtime rt;
    content::registerAll(rt);
    // A returning player: named company, today's reward seen, so the menu is clear.
    rt.store().setString(kerbside::keys::CompanyName, "Kerbside Lines");
    rt.store().setString(kerbside::keys::DriverName, "Sam");
    kerbside::DailyRewardsHandler::CheckedThisRun = true;
    rt.store().setInt(kerbside::keys::SelectedLevel, level);
    EXPECT_TRUE(rt.openScene("Gameplay"));
    fs::path data = screenshotFolder() / "weather";
    fs::create_directories(data);
    auto& app = rt.get<kb::Application>();
    app.setDataFolder(data);

    bool confirmed = false, requested = false, captured = false;
    double playingSince = -1;  // game time when play resumed after the mission dialog
    auto& hook = rt.createObject("WeatherTestHook").addComponent<WeatherFrameHook>();
    hook.onFrame = [&] {
        if (requested) {
            app.quit();
            return;
        }
        if (!confirmed) {
            if (kb::GameObject* button = rt.find("ConfirmButton")) confirmed = rt.get<kb::EventSystem>().click(*button);
            return;
        }
        auto* timeline = rt.findObjectOfType<kerbside::TimeLineController>();
        if (!timeline) return;
        // The lightning flashes on its own clock; a flash in the picture would
        // light the night, which is not what this test looks at.
        if (auto* lightning = rt.findObjectOfType<kerbside::RainLights>()) lightning->maxIntensity = 0;
        if (rain && !timeline->isRaining) timeline->StartRain();  // what 80 s of game time would bring
        if (playingSince < 0) {
            if (rt.time().timeScale() < 1) return;
            playingSince = rt.time().time();
        }
        // Rain falls for a second of game time, so the streaks fill the air
        // (game time: the window advances it by each frame's real length).
        if (rt.time().time() - playingSince < 1.0) return;
        captured = app.captureScreenshot(name, 1);
        requested = true;
    };
    kb::WindowOptions options;
    options.frames = 3000;
    options.pace = false;
    kb::WindowApp window(options);
    EXPECT_EQ(window.run(rt), 0);
    EXPECT_TRUE(confirmed && captured);

    std::string error;
    auto image = kb::frontend::readPng(data / name, error);
    EXPECT_TRUE(image) << error;
    Shot shot;
    if (!image) return shot;
    // The upper world (sky, street, buildings) above the dashboard, between the side buttons.
    double sum = 0;
    int n = 0;
    for (int y = 160; y < 460; ++y)
        for (int x = 280; x < 1000; ++x) {
            auto luma = [&](int px) {
                const uint8_t* p = &image->pixels[(size_t(y) * image->width + px) * 4];
                return 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
            };
            const double l = luma(x);
            sum += l;
            ++n;
            if (l > luma(x - 3) + 12 && l > luma(x + 3) + 12) ++shot.streakPixels;
        }
    shot.meanLuma = sum / n;
    return shot;
}

TEST(WeatherWindow, NightRainIsDarkerThanNoonAndShowsRain) {
    const Shot noon = capture(0, false, "noon.png");
    const Shot night = capture(3, false, "night.png");
    const Shot nightRain = capture(3, true, "night-rain.png");
    EXPECT_LT(nightRain.meanLuma, noon.meanLuma * 0.6) << noon.meanLuma << " / " << nightRain.meanLuma;
    // The same view of the same night, with and without the rain's streaks.
    EXPECT_GT(nightRain.streakPixels, night.streakPixels + 400) << night.streakPixels << " / " << nightRain.streakPixels;
}

}  // namespace

namespace {

/// Mean brightness of the menu's sky band above the state-selection panel,
/// across the whole width, so the drifting clouds weigh little.
double skyLuma(const fs::path& file) {
    std::string error;
    auto image = kb::frontend::readPng(file, error);
    EXPECT_TRUE(image) << error;
    if (!image) return 0;
    double sum = 0;
    int n = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < image->width; ++x) {
            const uint8_t* p = &image->pixels[(size_t(y) * image->width + x) * 4];
            sum += 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
            ++n;
        }
    return sum / n;
}

}  // namespace

TEST(WeatherWindow, MenuPresetsSetTheMenusOwnSky) {
    kb::Runtime rt;
    content::registerAll(rt);
    // A returning player: named company, today's reward seen, so the menu is clear.
    rt.store().setString(kerbside::keys::CompanyName, "Kerbside Lines");
    rt.store().setString(kerbside::keys::DriverName, "Sam");
    kerbside::DailyRewardsHandler::CheckedThisRun = true;
    ASSERT_TRUE(rt.openScene("MainMenu"));
    fs::path data = screenshotFolder() / "menu";
    fs::create_directories(data);
    auto& app = rt.get<kb::Application>();
    app.setDataFolder(data);
    // Weather, time of day and the file of each capture; -1 leaves a chooser as it is.
    const struct {
        int weather, time;
        const char* file;
    } shots[] = {{0, 1, "sunny.png"}, {1, -1, "thunderstorm.png"}, {2, 1, "foggy.png"}, {3, 1, "mild.png"},
                 {0, 0, "dawn.png"},  {0, 2, "dusk.png"},           {0, 3, "night.png"}};
    size_t next = 0;
    double chosenAt = -1;  // game time of the current choice
    bool opened = false;
    auto& hook = rt.createObject("MenuTestHook").addComponent<WeatherFrameHook>();
    hook.onFrame = [&] {
        if (!opened) {
            // Start, the garage, then its state selection (each button once it is shown).
            kb::GameObject* panel = rt.find("StateSelection");
            opened = panel && panel->activeInHierarchy();
            for (const char* name : {"ChooseStateButton", "PlayButton", "StartButton"})
                if (kb::GameObject* button = rt.find(name); !opened && button) {
                    rt.get<kb::EventSystem>().click(*button);
                    break;
                }
            return;
        }
        if (next >= std::size(shots)) {
            app.quit();
            return;
        }
        if (chosenAt < 0) {
            auto* weather = rt.find("WeatherChooser")->getComponent<kb::Dropdown>();
            auto* time = rt.find("TimeOfDay")->getComponent<kb::Dropdown>();
            weather->setValue(shots[next].weather);
            if (shots[next].time >= 0) time->setValue(shots[next].time);
            chosenAt = rt.time().time();
        }
        if (rt.time().time() - chosenAt >= 0.75) {  // game time: the rain fills the air first
            EXPECT_TRUE(app.captureScreenshot(shots[next].file, 1));
            ++next;
            chosenAt = -1;
        }
    };
    kb::WindowOptions options;
    options.frames = 3000;
    options.pace = false;
    kb::WindowApp window(options);
    ASSERT_EQ(window.run(rt), 0);
    ASSERT_TRUE(opened);
    ASSERT_EQ(next, std::size(shots));
    const double sunny = skyLuma(data / "sunny.png"), storm = skyLuma(data / "thunderstorm.png"),
                 night = skyLuma(data / "night.png");
    EXPECT_LT(storm, sunny * 0.9) << sunny << " / " << storm;
    EXPECT_LT(night, sunny * 0.4) << sunny << " / " << night;
}
