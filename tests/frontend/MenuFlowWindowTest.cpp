// The menus in a real window under Xvfb, as a player goes through them: the
// start-up card, the starting screen, the main menu, the settings dialog, the
// garage, the state selection, level selection, a level driven for a moment,
// the pause screen with the back key's exit dialog over it, and home, where
// the rating prompt greets the second showing of the menu. Every step waits on
// game state (the open scene, a panel shown); the frame limit is only a net.
// Each panel is captured at 1280 x 720 and at 800 x 600 (4:3) and checked for
// its caption's pixels; the pictures stay in KB_SCREENSHOT_DIR for a person to look at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ads/AdsSink.h"
#include "app/PreferenceKeys.h"
#include "app/QENTApplication.h"
#include "content/ContentRegistry.h"
#include "menus/DailyRewardsHandler.h"
#include "frontend/WindowApp.h"
#include "frontend/capture/ImageFile.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/frontend/WindowTestSupport.h"

namespace {

namespace fs = std::filesystem;

class StepHook : public kb::Component {
    KB_COMPONENT(StepHook)
public:
    std::function<void()> onFrame;

protected:
    void onUpdate() override {
        if (onFrame) onFrame();
    }
};

fs::path outputFolder(const std::string& sub) {
    fs::path dir = kbtest::screenshotFolder() / sub;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

/// One step of the walk: wait until `ready`, then `act`.
struct Step {
    std::string name;
    std::function<bool()> ready;
    std::function<void()> act;
};

class MenuWalk {
public:
    explicit MenuWalk(kb::Runtime& rt) : rt_(rt) {}

    bool shown(const char* name) const {
        kb::GameObject* go = rt_.find(name);
        return go && go->activeInHierarchy();
    }
    bool blackOutGone() const { return !shown("BlackOut"); }
    bool click(const char* name) {
        kb::GameObject* go = rt_.find(name);
        return go && rt_.get<kb::EventSystem>().click(*go);
    }
    void capture(const std::string& file) {
        ASSERT_TRUE(rt_.get<kb::Application>().captureScreenshot(file + ".png", 1)) << file;
        captured_.push_back(file);
    }
    void add(std::string name, std::function<bool()> ready, std::function<void()> act) {
        steps_.push_back({std::move(name), std::move(ready), std::move(act)});
    }
    /// Runs the next step whose condition holds; quits after the last.
    void frame() {
        if (next_ >= steps_.size()) return;
        Step& s = steps_[next_];
        if (!s.ready()) return;
        s.act();
        if (++next_ == steps_.size()) rt_.get<kb::Application>().quit();
    }
    std::string stuckAt() const { return next_ < steps_.size() ? steps_[next_].name : ""; }
    const std::vector<std::string>& captured() const { return captured_; }

private:
    kb::Runtime& rt_;
    std::vector<Step> steps_;
    size_t next_ = 0;
    std::vector<std::string> captured_;
};

/// Runs the walk in a window of the given size; returns the pictures' folder.
fs::path runWalk(kb::Runtime& rt, MenuWalk& walk, int width, int height) {
    const fs::path data = outputFolder(std::to_string(width) + "x" + std::to_string(height));
    rt.get<kb::Application>().setDataFolder(data);
    EXPECT_TRUE(rt.openScene("Startup"));
    // The hook lives in the kept scene, so it sees every scene of the walk.
    kb::GameObject& hookObject = rt.createObject("WalkHook");
    rt.dontDestroyOnLoad(hookObject);
    hookObject.addComponent<StepHook>().onFrame = [&walk] { walk.frame(); };

    kb::WindowOptions options;
    options.width = width;
    options.height = height;
    options.frames = 6000;  // a net; the walk quits long before
    options.pace = false;
    kb::WindowApp window(options);
    EXPECT_EQ(window.run(rt), 0);
    EXPECT_LT(window.stats().frames, 6000);
    return data;
}

/// Pixels of a picture that differ from the menu's background colour.
int drawnPixels(const fs::path& file) {
    std::string error;
    auto image = kb::frontend::readPng(file, error);
    if (!image) return -1;
    int n = 0;
    for (size_t i = 0; i + 3 < image->pixels.size(); i += 16) {
        const uint8_t* p = &image->pixels[i];
        n += std::abs(p[0] - 24) + std::abs(p[1] - 34) + std::abs(p[2] - 50) > 40;
    }
    return n;
}

void menuPanels(kb::Runtime& rt, MenuWalk& w) {
    w.add("main menu opens", [&] { return rt.sceneName() == "MainMenu" && w.shown("StartingScreen"); },
          [&] { w.capture("1-starting-screen"); });
    // The keyboard: an arrow focuses START, Enter presses it.
    w.add("arrow", [] { return true; }, [&] { rt.get<kb::Input>().pressKey(kb::Key::Down); });
    w.add("start focused", [&] { return w.shown("FocusFrame"); }, [&] {
        rt.get<kb::Input>().releaseKey(kb::Key::Down);
        w.capture("1b-keyboard-focus");
    });
    w.add("enter", [] { return true; }, [&] { rt.get<kb::Input>().pressKey(kb::Key::Enter); });
    w.add("enter released", [] { return true; }, [&] { rt.get<kb::Input>().releaseKey(kb::Key::Enter); });
    w.add("menu shown", [&] { return w.shown("MainMenu") && w.blackOutGone(); }, [&] { w.capture("2-main-menu"); });
    w.add("settings", [] { return true; }, [&] { EXPECT_TRUE(w.click("SettingsButton")); });
    w.add("settings shown", [&] { return w.shown("SettingsDialog") && w.blackOutGone(); }, [&] { w.capture("3-settings"); });
    // The steering wheel, to be seen in the level.
    w.add("wheel mode", [] { return true; }, [&] { EXPECT_TRUE(w.click("ModeWHEEL")); });
    w.add("close settings", [] { return true; }, [&] { EXPECT_TRUE(w.click("CloseButton")); });
    w.add("play", [&] { return !w.shown("SettingsDialog"); }, [&] { EXPECT_TRUE(w.click("PlayButton")); });
    w.add("garage shown", [&] { return w.shown("VehicleSelection") && w.blackOutGone(); }, [&] { w.capture("4-garage"); });
    w.add("choose a state", [] { return true; }, [&] { EXPECT_TRUE(w.click("ChooseStateButton")); });
    w.add("states shown", [&] { return w.shown("StateSelection"); }, [&] { w.capture("5-state-selection"); });
}

class MenuFlowWindow : public ::testing::Test {
protected:
    void SetUp() override {
        content::registerAll(r);
        // A named company, so the profile editor (walked in its own test) stays closed.
        r.store().setString(kerbside::keys::CompanyName, "Kerbside Lines");
        r.store().setString(kerbside::keys::DriverName, "Sam");
        kerbside::DailyRewardsHandler::CheckedThisRun = true;  // walked in its own test
        kerbside::QENTApplication::MainMenuDisplayCount = 0;
        // A store page to rate on, so the menu has its rating prompt.
        auto& brand = r.get<kerbside::AdsSink>().brand;
        brand.StorePagePrefix = "https://example.org/store?id=";
        brand.PackageIdentifier = "org.kerbside.game";
    }
    void TearDown() override {
        kb::VehicleController::useSteeringWheel = false;
        kb::VehicleController::useTiltSteering = false;
    }
    kb::Runtime r;
    MenuWalk w{r};
};

TEST_F(MenuFlowWindow, StartUpToALevelAndHomeThroughEveryPanel) {
    double pausedScale = -1, scaleAfterNo = -1;
    menuPanels(r, w);
    {
        // Back out of the state selection and the garage, to level selection.
        w.add("back from states", [] { return true; }, [&] { EXPECT_TRUE(w.click("CloseStates")); });
        w.add("back from garage", [&] { return !w.shown("StateSelection") && w.shown("VehicleSelection"); },
              [&] { EXPECT_TRUE(w.click("GarageBackButton")); });
        w.add("levels", [&] { return w.shown("MainMenu") && w.blackOutGone(); }, [&] { EXPECT_TRUE(w.click("LevelsButton")); });
        w.add("level selection shown", [&] { return r.sceneName() == "LevelSelection" && w.shown("PlayButton"); },
              [&] { w.capture("6-level-selection"); });
        w.add("play level 1", [] { return true; }, [&] { EXPECT_TRUE(w.click("PlayButton")); });
        w.add("mission dialog", [&] { return r.sceneName() == "Gameplay" && w.shown("ConfirmButton"); },
              [&] { EXPECT_TRUE(w.click("ConfirmButton")); });
        w.add("engine", [&] { return r.time().timeScale() == 1.0 && !w.shown("MissionSelection") && w.shown("EngineStartButton"); },
              [&] { EXPECT_TRUE(w.click("EngineStartButton")); });
        w.add("drive", [&] { return w.shown("SteeringWheel"); },
              [&] { r.get<kb::Input>().pressKey(kb::Key::W); });
        w.add("driven two seconds", [&, start = -1.0]() mutable {
            if (start < 0) start = r.time().time();
            return r.time().time() - start > 2.0;
        }, [&] {
            r.get<kb::Input>().releaseKey(kb::Key::W);
            w.capture("7-driving");
        });
        w.add("pause", [] { return true; }, [&] { EXPECT_TRUE(w.click("PauseButton")); });
        w.add("paused", [&] { return w.shown("PauseScreen"); }, [&] {
            pausedScale = r.time().timeScale();
            w.capture("8-pause");
        });
        w.add("back key", [] { return true; }, [&] { r.get<kb::Input>().pressKey(kb::Key::Escape); });
        w.add("exit dialog", [&] { return w.shown("GameplayExitDialogue"); }, [&] {
            r.get<kb::Input>().releaseKey(kb::Key::Escape);
            w.capture("9-exit-dialog");
        });
        w.add("no", [] { return true; }, [&] { EXPECT_TRUE(w.click("NoButton")); });
        w.add("dialog closed", [&] { return !w.shown("GameplayExitDialogue"); }, [&] {
            scaleAfterNo = r.time().timeScale();
            EXPECT_TRUE(w.click("HomeButton"));
        });
        w.add("home, with the rating prompt", [&] { return r.sceneName() == "MainMenu" && w.shown("RateUsDialogue"); },
              [&] { w.capture("10-rating-prompt"); });
    }
    const fs::path data = runWalk(r, w, 1280, 720);
    EXPECT_EQ(w.stuckAt(), "") << "the walk stopped waiting for: " << w.stuckAt();
    EXPECT_DOUBLE_EQ(scaleAfterNo, pausedScale) << "No over the pause screen must keep the pause";
    for (const std::string& file : w.captured()) EXPECT_GT(drawnPixels(data / (file + ".png")), 500) << file;
}

TEST_F(MenuFlowWindow, EveryPanelAtFourByThree) {
    menuPanels(r, w);
    {
        w.add("to level selection", [] { return true; }, [&] {
            kerbside::QENTApplication::LoadLevel(r, "LevelSelection");
        });
        w.add("level selection shown", [&] { return r.sceneName() == "LevelSelection" && w.shown("PlayButton"); },
              [&] { w.capture("6-level-selection"); });
        // The level's own dialogs and overlays at 4:3 too.
        w.add("play", [] { return true; }, [&] { EXPECT_TRUE(w.click("PlayButton")); });
        w.add("mission dialog", [&] { return r.sceneName() == "Gameplay" && w.shown("ConfirmButton"); },
              [&] { w.capture("7-mission"); });
        w.add("confirm", [] { return true; }, [&] { EXPECT_TRUE(w.click("ConfirmButton")); });
        w.add("pause", [&] { return !w.shown("MissionSelection") && w.shown("PauseButton"); },
              [&] { EXPECT_TRUE(w.click("PauseButton")); });
        w.add("paused", [&] { return w.shown("PauseScreen"); }, [&] { w.capture("8-pause"); });
        w.add("back key", [] { return true; }, [&] { r.get<kb::Input>().pressKey(kb::Key::Escape); });
        w.add("exit dialog", [&] { return w.shown("GameplayExitDialogue"); }, [&] {
            r.get<kb::Input>().releaseKey(kb::Key::Escape);
            w.capture("9-exit-dialog");
        });
        w.add("leave the level", [] { return true; }, [&] { EXPECT_TRUE(w.click("YesButton")); });
        w.add("home", [&] { return r.sceneName() == "MainMenu" && w.shown("RateUsDialogue"); },
              [&] { w.capture("10-rating-prompt"); });
    }
    const fs::path data = runWalk(r, w, 800, 600);
    EXPECT_EQ(w.stuckAt(), "") << "the walk stopped waiting for: " << w.stuckAt();
    for (const std::string& file : w.captured()) {
        std::string error;
        auto image = kb::frontend::readPng(data / (file + ".png"), error);
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(image->width, 800);
        EXPECT_EQ(image->height, 600);
        EXPECT_GT(drawnPixels(data / (file + ".png")), 300) << file;
    }
}

}  // namespace
