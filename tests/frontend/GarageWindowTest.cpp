// The garage in a real window under Xvfb, as a player uses it: the first bus
// owned on the turntable, browsing to a locked bus, buying it with exactly
// enough coins, painting it, and driving it: the level spawns the bus that
// was bought. Every step waits on game state; the frame limit is only a net.
// The pictures stay in KB_SCREENSHOT_DIR/garage for a person to look at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/PreferenceKeys.h"
#include "app/QENTApplication.h"
#include "content/ContentRegistry.h"
#include "menus/DailyRewardsHandler.h"
#include "frontend/WindowApp.h"
#include "content/buses/BusCatalogue.h"
#include "garage/PlayerVehicleSettings.h"
#include "garage/VehiclesController.h"
#include "level/GameplayController.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/vehicle/VehicleController.h"

namespace {

namespace fs = std::filesystem;
namespace keys = kerbside::keys;

class GarageStepHook : public kb::Component {
    KB_COMPONENT(GarageStepHook)
public:
    std::function<void()> onFrame;

protected:
    void onUpdate() override {
        if (onFrame) onFrame();
    }
};

struct GarageStep {
    std::string name;
    std::function<bool()> ready;
    std::function<void()> act;
};

class GarageWindow : public ::testing::Test {
protected:
    void SetUp() override {
        content::registerAll(rt);
        kerbside::QENTApplication::MainMenuDisplayCount = 0;
        const char* env = std::getenv("KB_SCREENSHOT_DIR");
        dir = (env && *env ? fs::path(env) : fs::temp_directory_path() / "kerbside-window-test") / "garage";
        fs::remove_all(dir);
        fs::create_directories(dir);
        rt.get<kb::Application>().setDataFolder(dir);
        // A named company, so the profile editor (walked in its own test) stays closed.
        rt.store().setString(keys::CompanyName, "Kerbside Lines");
        rt.store().setString(keys::DriverName, "Sam");
        kerbside::DailyRewardsHandler::CheckedThisRun = true;  // walked in its own test
    }
    bool shown(const std::string& name) const {
        kb::GameObject* go = rt.find(name);
        return go && go->activeInHierarchy();
    }
    /// Clicks a child of a named panel (item buttons repeat their names across panels).
    bool click(const std::string& name, const std::string& under = "") {
        kb::GameObject* go = nullptr;
        if (under.empty()) {
            go = rt.find(name);
        } else if (kb::GameObject* parent = rt.find(under)) {
            if (kb::Transform* t = parent->transform().find(name)) go = &t->gameObject();
        }
        return go && rt.get<kb::EventSystem>().click(*go);
    }
    void capture(const std::string& file) {
        ASSERT_TRUE(rt.get<kb::Application>().captureScreenshot(file + ".png", 1)) << file;
    }
    void add(std::string name, std::function<bool()> ready, std::function<void()> act) {
        steps.push_back({std::move(name), std::move(ready), std::move(act)});
    }
    void frame() {
        if (next >= steps.size()) return;
        if (!steps[next].ready()) return;
        steps[next].act();
        if (++next == steps.size()) rt.get<kb::Application>().quit();
    }
    kerbside::VehiclesController* garage() const { return rt.findObjectOfType<kerbside::VehiclesController>(); }

    kb::Runtime rt;
    fs::path dir;
    std::vector<GarageStep> steps;
    size_t next = 0;
};

TEST_F(GarageWindow, BuyPaintAndDriveABus) {
    const int price = 5000;  // bus 1's price in buses.json
    const int paintPrice = 400;  // colour 3's
    add("menu", [&] { return rt.sceneName() == "MainMenu" && shown("StartingScreen"); }, [&] {
        rt.store().setInt(keys::TotalCoins, price + paintPrice);
        EXPECT_TRUE(click("StartButton"));
    });
    add("garage", [&] { return shown("MainMenu") && !shown("BlackOut"); }, [&] { EXPECT_TRUE(click("GarageButton")); });
    add("first bus owned", [&] { return shown("VehicleSelection") && !shown("BlackOut"); }, [&] {
        EXPECT_TRUE(shown("ChooseStateButton"));
        EXPECT_TRUE(shown("VehiclePersonalizeMenu"));
        capture("1-garage-first-bus");
    });
    add("browse", [] { return true; }, [&] { EXPECT_TRUE(click("NextBusButton")); });
    add("locked bus shown", [&] { return garage()->SelectedVehicle == 1 && !shown("BlackOut"); }, [&] {
        EXPECT_TRUE(shown("BuyBusButton"));
        EXPECT_FALSE(shown("VehiclePersonalizeMenu"));
        EXPECT_EQ(rt.store().getInt(keys::SelectedVehicle), 0);  // a locked bus is not stored
        capture("2-garage-locked-bus");
    });
    add("buy it", [] { return true; }, [&] { EXPECT_TRUE(click("BuyBusButton")); });
    add("bought", [&] { return shown("ChooseStateButton") && !shown("BlackOut"); }, [&] {
        EXPECT_EQ(rt.store().getInt(keys::TotalCoins), paintPrice);
        EXPECT_EQ(rt.store().getInt(keys::SelectedVehicle), 1);
        EXPECT_TRUE(click("OpenPAINT"));
    });
    add("paint panel", [&] { return shown("PaintPanel"); }, [&] { EXPECT_TRUE(click("Items/Item3", "PaintPanel")); });
    add("colour previewed", [] { return true; }, [&] { capture("3-paint-preview"); });
    add("buy the colour", [] { return true; }, [&] { EXPECT_TRUE(click("Buy", "PaintPanel")); });
    add("colour bought", [&] { return rt.store().getInt(keys::TotalCoins) == 0; },
        [&] { EXPECT_TRUE(click("Select", "PaintPanel")); });
    add("colour stored", [&] { return !shown("PaintPanel") && !shown("BlackOut"); }, [&] {
        EXPECT_EQ(rt.store().getInt(keys::Color(1)), 3);
        capture("4-garage-painted");
    });
    add("drive it", [] { return true; }, [&] { EXPECT_TRUE(click("ChooseStateButton")); });
    add("states", [&] { return shown("StateSelection"); }, [&] { EXPECT_TRUE(click("PlayRouteButton")); });
    add("level with the bought bus", [&] { return rt.sceneName() == "Gameplay" && shown("ConfirmButton"); }, [&] {
        auto* level = rt.findObjectOfType<kerbside::GameplayController>();
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(rt.store().getInt(keys::SelectedVehicle), 1);
        auto* looks = rt.findObjectOfType<kerbside::PlayerVehicleSettings>();
        ASSERT_NE(looks, nullptr);
        EXPECT_EQ(looks->mat->color, looks->VehicleColors[3]);  // the paint bought in the garage
        EXPECT_EQ(looks->gameObject().name(), content::shippedBuses()[1].name);
        EXPECT_TRUE(click("ConfirmButton"));
    });
    double confirmed = -1;
    add("driving view", [&] {
        if (rt.time().timeScale() != 1.0 || !shown("EngineStartButton")) return false;
        if (confirmed < 0) confirmed = rt.time().time();
        return rt.time().time() - confirmed > 1.5;  // game time: the fade has cleared
    }, [&] { capture("5-level-bought-bus"); });

    EXPECT_TRUE(rt.openScene("Startup"));
    kb::GameObject& hook = rt.createObject("GarageHook");
    rt.dontDestroyOnLoad(hook);
    hook.addComponent<GarageStepHook>().onFrame = [this] { frame(); };
    kb::WindowOptions options;
    options.frames = 6000;  // a net; the walk quits long before
    options.pace = false;
    kb::WindowApp window(options);
    EXPECT_EQ(window.run(rt), 0);
    EXPECT_EQ(next, steps.size()) << "stuck at: " << (next < steps.size() ? steps[next].name : "");
    kb::VehicleController::useSteeringWheel = false;
}

}  // namespace
