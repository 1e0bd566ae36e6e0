// The garage in a real window under Xvfb, as a player uses it: the first bus
// owned on the turntable, browsing to a locked bus, buying it with exactly
// enough coins, painting it, fitting it with bought tyres, and driving it:
// the level spawns the bus that was bought, wearing its paint and tyres, and
// the tyres turn and steer with its wheels. Then a livery, a refused locked
// seat fabric and a typed plate chosen in the garage, and the level's bus
// wearing them, seen from its side and from behind. Every step waits on game
// state; the frame limit is only a net.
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
#include "garage/PlayerVehicleWheels.h"
#include "garage/VehiclePatternController.h"
#include "garage/VehicleSpecifications.h"
#include "garage/WheelSelectionManager.h"
#include "garage/VehiclesController.h"
#include "level/GameplayController.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/WorldLabel.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Widgets.h"
#include "platform/vehicle/DrivingCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/frontend/WindowTestSupport.h"

namespace {

namespace fs = std::filesystem;
namespace keys = kerbside::keys;

// Runs a callback from the engine's own update, so the walk moves on with the game while
// WindowApp::run holds the loop.
class GarageStepHook : public kb::Component {
    KB_COMPONENT(GarageStepHook)
public:
    std::function<void()> onFrame;

protected:
    void onUpdate() override {
        // Calling an empty std::function throws, and onFrame is assigned only after addComponent
        // has returned.
        if (onFrame) onFrame();
    }
};

// One stage of a walk. ready is polled once a frame until it returns true, then act runs in that
// same frame. The next step is first asked a frame later, so even a step whose ready is always
// true comes one frame after the step before it.
struct GarageStep {
    std::string name;
    std::function<bool()> ready;
    std::function<void()> act;
};

// Holds a runtime and a queue of steps: a test fills the queue with add, then run opens the window
// and plays it. The steps capture the test's locals by reference, so run has to be called inside
// the test body, while those locals are alive.
class GarageWindow : public ::testing::Test {
protected:
    void SetUp() override {
        content::registerAll(rt);
        // A static count outlives the runtime of a single test, so it is put back to zero for both
        // walks to start alike.
        kerbside::QENTApplication::MainMenuDisplayCount = 0;
        dir = kbtest::screenshotFolder() / "garage";
        fs::remove_all(dir);
        fs::create_directories(dir);
        rt.get<kb::Application>().setDataFolder(dir);
        // A named company, so the profile editor (walked in its own test) stays closed.
        rt.store().setString(keys::CompanyName, "Kerbside Lines");
        rt.store().setString(keys::DriverName, "Sam");
        kerbside::DailyRewardsHandler::CheckedThisRun = true;  // walked in its own test
    }
    bool shown(const std::string& name) const {
        // A missing object counts as hidden, and so does one under an inactive parent. A condition
        // such as !shown("BlackOut") therefore also holds in a scene that has no such object.
        kb::GameObject* go = rt.find(name);
        return go && go->activeInHierarchy();
    }
    bool shownUnder(const std::string& name, const std::string& under) const {
        // The search starts at the panel because names such as Buy and Select occur in several
        // panels; a missing panel or child reads as hidden.
        kb::GameObject* parent = rt.find(under);
        kb::Transform* t = parent ? parent->transform().find(name) : nullptr;
        return t && t->gameObject().activeInHierarchy();
    }
    /// Clicks a child of a named panel (item buttons repeat their names across panels).
    bool click(const std::string& name, const std::string& under = "") {
        kb::GameObject* go = nullptr;
        if (under.empty()) {
            go = rt.find(name);
        } else if (kb::GameObject* parent = rt.find(under)) {
            // The name may be a path below the panel, as in "Items/Item3".
            if (kb::Transform* t = parent->transform().find(name)) go = &t->gameObject();
        }
        return go && rt.get<kb::EventSystem>().click(*go);
    }
    void capture(const std::string& file) {
        // ASSERT_TRUE leaves this helper alone, not the step that called it: a refused capture
        // fails the test, but the walk goes on.
        ASSERT_TRUE(rt.get<kb::Application>().captureScreenshot(file + ".png", 1)) << file;
    }
    void add(std::string name, std::function<bool()> ready, std::function<void()> act) {
        steps.push_back({std::move(name), std::move(ready), std::move(act)});
    }
    void frame() {
        // Covers any frame that still runs after the last step has asked the application to quit.
        if (next >= steps.size()) return;
        if (!steps[next].ready()) return;
        steps[next].act();
        // An act counts as done even when an ASSERT inside it returned early, since that leaves
        // just the lambda. If the click that ends such an act was skipped, the walk then waits at
        // the following step until the frame limit.
        if (++next == steps.size()) rt.get<kb::Application>().quit();
    }
    // Looked up at each call rather than kept, because changing scenes replaces the objects.
    kerbside::VehiclesController* garage() const { return rt.findObjectOfType<kerbside::VehiclesController>(); }
    /// Runs the steps in a window from the start-up scene.
    void run() {
        EXPECT_TRUE(rt.openScene("Startup"));
        kb::GameObject& hook = rt.createObject("GarageHook");
        // The hook is made in the start-up scene; without this it would go when the main menu
        // loads, and no further step would run.
        rt.dontDestroyOnLoad(hook);
        hook.addComponent<GarageStepHook>().onFrame = [this] { frame(); };
        kb::WindowOptions options;
        options.frames = 6000;  // a net; the walk quits long before
        // The steps wait on game state and game time, so the walk does not need frames paced to
        // real time.
        options.pace = false;
        kb::WindowApp window(options);
        EXPECT_EQ(window.run(rt), 0);
        // A walk that ran out of frames shows as next stopping short, and the message names the
        // step it was waiting for. The size check keeps steps[next] in range once the walk is
        // complete.
        EXPECT_EQ(next, steps.size()) << "stuck at: " << (next < steps.size() ? steps[next].name : "");
        // This flag is static, so a value left set would carry over into later tests in the same
        // process.
        kb::VehicleController::useSteeringWheel = false;
    }

    kb::Runtime rt;
    fs::path dir;
    std::vector<GarageStep> steps;
    // Index of the step being waited for; it equals steps.size() once the walk is complete.
    size_t next = 0;
};

// Everything up to run() only queues steps. Values one step hands to another, such as the standing
// tyre pose or the time the throttle went down, live in locals of the test that the lambdas
// capture by reference.
TEST_F(GarageWindow, BuyPaintFitTyresAndDriveABus) {
    const int price = 5000;  // bus 1's price in buses.json
    const int paintPrice = 400;  // colour 3's
    const int tyre = 2;
    const int tyrePrice = 1000;  // tyre 2's
    add("menu", [&] { return rt.sceneName() == "MainMenu" && shown("StartingScreen"); }, [&] {
        // 5000 + 400 + 1000 gives 6400 coins, and the three purchases use up exactly that: 1400
        // are left after the bus, 1000 after the paint and 0 after the tyres. A wrong charge fails
        // a check or stalls the walk.
        rt.store().setInt(keys::TotalCoins, price + paintPrice + tyrePrice);
        EXPECT_TRUE(click("StartButton"));
    });
    add("garage", [&] { return shown("MainMenu") && !shown("BlackOut"); }, [&] { EXPECT_TRUE(click("GarageButton")); });
    // Waiting for the black-out to go as well as for the screen to appear keeps the fade out of
    // the picture.
    add("first bus owned", [&] { return shown("VehicleSelection") && !shown("BlackOut"); }, [&] {
        EXPECT_TRUE(shown("ChooseStateButton"));
        EXPECT_TRUE(shown("VehiclePersonalizeMenu"));
        capture("1-garage-first-bus");
    });
    // Always ready, so it clicks one frame after the capture was requested and the picture still
    // shows the first bus.
    add("browse", [] { return true; }, [&] { EXPECT_TRUE(click("NextBusButton")); });
    // Two selections are told apart here: the controller's SelectedVehicle follows the bus on
    // show, while the stored one stays at 0 until bus 1 has been bought.
    add("locked bus shown", [&] { return garage()->SelectedVehicle == 1 && !shown("BlackOut"); }, [&] {
        EXPECT_TRUE(shown("BuyBusButton"));
        EXPECT_FALSE(shown("VehiclePersonalizeMenu"));
        EXPECT_EQ(rt.store().getInt(keys::SelectedVehicle), 0);  // a locked bus is not stored
        capture("2-garage-locked-bus");
    });
    add("buy it", [] { return true; }, [&] { EXPECT_TRUE(click("BuyBusButton")); });
    add("bought", [&] { return shown("ChooseStateButton") && !shown("BlackOut"); }, [&] {
        EXPECT_EQ(rt.store().getInt(keys::TotalCoins), paintPrice + tyrePrice);
        EXPECT_EQ(rt.store().getInt(keys::SelectedVehicle), 1);
        EXPECT_TRUE(click("OpenPAINT"));
    });
    add("paint panel", [&] { return shown("PaintPanel"); }, [&] { EXPECT_TRUE(click("Items/Item3", "PaintPanel")); });
    // Capturing and buying are steps of their own, so the picture is taken a frame after the
    // colour was clicked and before it is paid for.
    add("colour previewed", [] { return true; }, [&] { capture("3-paint-preview"); });
    add("buy the colour", [] { return true; }, [&] { EXPECT_TRUE(click("Buy", "PaintPanel")); });
    // Buying and fitting are separate clicks. The balance falling from 1400 to 1000 shows the
    // purchase went through; Select then stores the colour and closes the panel, which the next
    // step waits for.
    add("colour bought", [&] { return rt.store().getInt(keys::TotalCoins) == tyrePrice; },
        [&] { EXPECT_TRUE(click("Select", "PaintPanel")); });
    add("colour stored", [&] { return !shown("PaintPanel") && !shown("BlackOut"); }, [&] {
        // Paint is stored per bus: the argument is the bus index 1, and the value 3 is the item
        // clicked in the panel.
        EXPECT_EQ(rt.store().getInt(keys::Color(1)), 3);
        capture("4-garage-painted");
        EXPECT_TRUE(click("OpenWHEELS"));
    });
    add("wheel panel", [&] { return shown("WheelsPanel"); }, [&] {
        EXPECT_TRUE(click("Items/Item" + std::to_string(tyre), "WheelsPanel"));
    });
    // Waits until the manager shows tyre 2 on bus 1 and the wheel copies exist; the index alone
    // could match before there is anything to see in the picture.
    add("tyre previewed", [&] {
        auto* wheels = rt.findObjectOfType<kerbside::WheelSelectionManager>();
        return wheels && wheels->SelectedIndex == tyre && wheels->VehicleIndex == 1 && !wheels->InstantiatedWheels.empty();
    }, [&] {
        EXPECT_TRUE(shown("Buy"));  // locked: previewed all the same
        capture("5-wheels-preview");
        EXPECT_TRUE(click("Buy", "WheelsPanel"));
    });
    add("tyre bought", [&] { return rt.store().getInt(keys::TotalCoins) == 0; },
        [&] { EXPECT_TRUE(click("Select", "WheelsPanel")); });
    add("tyre stored", [&] { return !shown("WheelsPanel") && !shown("BlackOut"); }, [&] {
        EXPECT_EQ(rt.store().getInt("1WheelNum"), tyre);
        capture("6-garage-tyres-fitted");
    });
    add("drive it", [] { return true; }, [&] { EXPECT_TRUE(click("ChooseStateButton")); });
    add("states", [&] { return shown("StateSelection"); }, [&] { EXPECT_TRUE(click("PlayRouteButton")); });
    add("level with the bought bus", [&] { return rt.sceneName() == "Gameplay" && shown("ConfirmButton"); }, [&] {
        auto* level = rt.findObjectOfType<kerbside::GameplayController>();
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(rt.store().getInt(keys::SelectedVehicle), 1);
        auto* looks = rt.findObjectOfType<kerbside::PlayerVehicleSettings>();
        ASSERT_NE(looks, nullptr);
        // The stored colour 3 is used as an index into the bus's own palette, so the material has
        // to match entry 3.
        EXPECT_EQ(looks->mat->color, looks->VehicleColors[3]);  // the paint bought in the garage
        EXPECT_EQ(looks->gameObject().name(), content::shippedBuses()[1].name);
        auto* wheels = looks->gameObject().getComponent<kerbside::PlayerVehicleWheels>();
        ASSERT_NE(wheels, nullptr);
        EXPECT_EQ(wheels->SelectedIndex, tyre);  // the tyres bought in the garage
        // One copy for each of the four wheels; frontTyrePose below takes the first of them and
        // needs the list filled.
        ASSERT_EQ(wheels->InstantiatedWheels.size(), 4u);
        EXPECT_TRUE(click("ConfirmButton"));
    });
    // Negative means not stamped yet, as game time does not go below zero.
    double confirmed = -1;
    add("driving view", [&] {
        // The time is stamped on the first frame that gets past this check. If that happens at
        // 12.0 s, the step becomes ready once game time is past 13.5 s.
        if (rt.time().timeScale() != 1.0 || !shown("EngineStartButton")) return false;
        if (confirmed < 0) confirmed = rt.time().time();
        return rt.time().time() - confirmed > 1.5;  // game time: the fade has cleared
    }, [&] {
        capture("7-level-bought-bus");
        EXPECT_TRUE(click("EngineStartButton"));
    });
    // The front-left tyre's pose relative to the bus: the spin and steering of its wheel.
    auto frontTyrePose = [&] {
        auto* wheels = rt.findObjectOfType<kerbside::PlayerVehicleWheels>();
        kb::GameObject* copy = wheels ? wheels->InstantiatedWheels.front().get() : nullptr;
        if (!copy) return kb::identityQuat();
        // Undoing the bus's rotation leaves the tyre's own spin and steering. A bus that merely
        // turned on the spot, with its wheels still, would give the same pose as before.
        return glm::inverse(wheels->transform().rotation()) * copy->transform().rotation();
    };
    kb::Quat standing = kb::identityQuat();
    double driving = -1;
    add("drive off", [&] {
        auto* drive = rt.findObjectOfType<kb::VehicleController>();
        return drive && drive->engineRunning;
    }, [&] {
        // The pose is taken before the throttle goes on, so it is the standing one to compare
        // with. The overrides hold until they are changed or cleared, which keeps the bus
        // accelerating while the next step waits.
        standing = frontTyrePose();
        rt.get<kb::Input>().setAxisOverride("Vertical", 1.f);
        rt.get<kb::Input>().setAxisOverride("Horizontal", 0.6f);
        driving = rt.time().time();
    });
    add("tyres turning", [&] {
        auto* drive = rt.findObjectOfType<kb::VehicleController>();
        // The speed shows that the wheels are rolling, and the second of game time lets the
        // steering take effect.
        return drive && drive->currentSpeedKmh() > 8.f && rt.time().time() - driving > 1.0;
    }, [&] {
        EXPECT_GT(kb::angleBetween(standing, frontTyrePose()), 5.f);  // rolled and steered with its wheel
        rt.get<kb::Input>().setAxisOverride("Vertical", 0.f);  // coast on, the front wheels still turned
        // A camera at the kerb side ahead of the bus, for a person to see the tyres.
        const kb::Transform& bus = rt.findObjectOfType<kerbside::PlayerVehicleWheels>()->transform();
        kb::GameObject& shot = rt.createObject("TyreShotCamera");
        // Both points are given in the bus's own axes (right, up, forward) and turned by its
        // rotation, so the shot is framed alike whichever way the bus has steered.
        const kb::Vec3 wheel = bus.position() + bus.rotation() * kb::Vec3(1.3f, 0.5f, 4.f);
        shot.transform().setPosition(bus.position() + bus.rotation() * kb::Vec3(7.f, 1.6f, 9.f));
        shot.transform().setRotation(kb::lookRotation(wheel - shot.transform().position()));
        auto& camera = shot.addComponent<kb::Camera>();
        // The driving camera stays enabled, so this one relies on its high depth to be the view
        // that is seen.
        camera.depth = 50.f;
        camera.fieldOfView = 45.f;
    });
    // A step of its own, so the new camera exists for a frame before the capture is requested.
    add("tyres seen", [] { return true; }, [&] {
        capture("8-level-tyres-turning");
        rt.get<kb::Input>().clearAxisOverride("Vertical");
        rt.get<kb::Input>().clearAxisOverride("Horizontal");
    });

    run();
}

TEST_F(GarageWindow, ChooseALiveryASeatAndAPlateAndSeeThemInALevel) {
    const int liveryPrice = 900;  // pattern 2 ("Wave") in buses.json
    const std::string plate = "KERB 21";
    auto looks = [&] { return rt.findObjectOfType<kerbside::VehiclePatternController>(); };
    add("menu", [&] { return rt.sceneName() == "MainMenu" && shown("StartingScreen"); }, [&] {
        // The 900 coins pay for the livery exactly, so nothing is left by the time the seats panel
        // opens and its fabric stays locked.
        rt.store().setInt(keys::TotalCoins, liveryPrice);
        rt.store().setInt(keys::SelectedLogo, 2);  // the profile's third logo, on the bus's sides
        EXPECT_TRUE(click("StartButton"));
    });
    add("garage", [&] { return shown("MainMenu") && !shown("BlackOut"); }, [&] { EXPECT_TRUE(click("GarageButton")); });
    add("first bus", [&] { return shown("VehicleSelection") && !shown("BlackOut"); }, [&] {
        // Checks the plate the walk starts from, so that the later check for the typed one proves
        // a change.
        EXPECT_EQ(rt.store().getString(keys::NumberPlate), "1234");
        EXPECT_TRUE(click("OpenLIVERY"));
    });
    add("livery panel", [&] { return shown("LiveryPanel"); }, [&] { EXPECT_TRUE(click("Items/Item2", "LiveryPanel")); });
    // The preview sets the controller's pattern before any coins are spent, so this picture shows
    // a livery not yet owned.
    add("livery previewed", [&] { return looks()->selectedPattern == 2; }, [&] { capture("6-livery-preview"); });
    add("buy the livery", [] { return true; }, [&] { EXPECT_TRUE(click("Buy", "LiveryPanel")); });
    add("livery bought", [&] { return rt.store().getInt(keys::TotalCoins) == 0; },
        [&] { EXPECT_TRUE(click("Select", "LiveryPanel")); });
    add("livery stored", [&] { return !shown("LiveryPanel"); }, [&] {
        // This walk never browses, so its choices are stored for bus 0, the one the garage opens
        // on.
        EXPECT_EQ(rt.store().getInt(keys::Pattern(0)), 2);
        EXPECT_TRUE(click("OpenSEATS"));
    });
    add("seat panel", [&] { return shown("SeatsPanel"); }, [&] { EXPECT_TRUE(click("Items/Item1", "SeatsPanel")); });
    // Fabric 1 is previewed although it is locked, so the index reaches 1 with nothing bought.
    add("locked seat", [&] { return looks()->selectedSeatPattern == 1; }, [&] {
        EXPECT_TRUE(shownUnder("Buy", "SeatsPanel"));
        EXPECT_FALSE(shownUnder("Select", "SeatsPanel"));  // a locked fabric cannot be fitted
        capture("7-seats-interior");
    });
    add("leave the seats", [] { return true; }, [&] { EXPECT_TRUE(click("Back", "SeatsPanel")); });
    add("plate panel", [&] { return !shown("SeatsPanel"); }, [&] {
        // Leaving by Back must store nothing: the key itself has to be absent, since reading a
        // default of 0 would not show the difference.
        EXPECT_FALSE(rt.store().hasKey(keys::Seat(0)));
        EXPECT_TRUE(click("OpenPLATE"));
    });
    add("type the plate", [&] { return shown("PlatePanel"); }, [&] {
        EXPECT_TRUE(click("NumberPlateField"));
        kb::InputField* field = rt.find("NumberPlateField")->getComponent<kb::InputField>();
        // Typing needs the focus that the click gave. The loop below then erases whatever the
        // field holds, as the new plate would otherwise be added to the old text.
        ASSERT_TRUE(field->isFocused());
        while (!field->text().empty()) field->backspace();
        field->typeText(plate);
    });
    add("plate typed", [] { return true; }, [&] { capture("8-plate-typed"); });
    add("save the plate", [] { return true; }, [&] { EXPECT_TRUE(click("Select", "PlatePanel")); });  // SAVE
    add("plate stored", [&] { return !shown("PlatePanel"); }, [&] {
        EXPECT_EQ(rt.store().getString(keys::NumberPlate), plate);
        // One stored plate serves the whole garage, unlike paint and livery, which are stored by
        // bus index, so the buses not on show are checked too.
        for (auto& bus : garage()->Vehicles)
            EXPECT_EQ(bus->getComponent<kerbside::VehicleSpecifications>()->BackNumberPlate->text, plate);
        EXPECT_TRUE(click("ChooseStateButton"));
    });
    add("states", [&] { return shown("StateSelection"); }, [&] { EXPECT_TRUE(click("PlayRouteButton")); });
    add("level", [&] { return rt.sceneName() == "Gameplay" && shown("ConfirmButton"); }, [&] {
        auto* bus = rt.findObjectOfType<kerbside::PlayerVehicleSettings>();
        ASSERT_NE(bus, nullptr);
        // Pattern 2 must be on and pattern 0 off, so the livery replaces the first one rather than
        // lying over it.
        EXPECT_TRUE(bus->Patterns[2]->activeSelf());
        EXPECT_FALSE(bus->Patterns[0]->activeSelf());
        for (auto& p : bus->NumberPlate) EXPECT_EQ(p->text, plate);
        for (auto& n : bus->CompanyName) EXPECT_EQ(n->text, "Kerbside Lines");
        EXPECT_TRUE(click("ConfirmButton"));
    });
    double confirmed = -1;
    // Takes over the chase camera's object to look at a point 1.2 above the bus's origin. from.x
    // runs along the bus's right, from.z along its forward and from.y straight up in the world, so
    // {-11, 1.5, 2} is 11 to the left, 1.5 up and 2 ahead. It returns false until both bus and
    // camera exist, which lets it serve as a step's ready condition.
    auto eyeOn = [&](kb::Vec3 from) {
        auto* gc = rt.findObjectOfType<kerbside::GameplayController>();
        auto* chase = rt.findObjectOfType<kb::DrivingCamera>();
        kb::GameObject* bus = gc ? gc->currentVehicle.get() : nullptr;
        if (!bus || !chase) return false;
        // Left enabled, the driving camera would go on placing the eye itself and undo the move.
        chase->setEnabled(false);
        kb::Transform& b = bus->transform();
        const kb::Vec3 at = b.position() + kb::Vec3(0, 1.2f, 0);
        kb::Transform& eye = chase->gameObject().transform();
        eye.setPosition(at + b.right() * from.x + kb::Vec3(0, from.y, 0) + b.forward() * from.z);
        // Aimed after the move, because the direction depends on where the eye stands.
        eye.lookAt(at);
        return true;
    };
    add("side view", [&] {
        if (rt.time().timeScale() != 1.0 || !shown("EngineStartButton")) return false;
        if (confirmed < 0) confirmed = rt.time().time();
        // The && moves the camera only once the wait is over; until then the driving camera keeps
        // its view.
        return rt.time().time() - confirmed > 1.5 && eyeOn({-11.f, 1.5f, 2.f});  // the fade is over; the left side
    }, [] {});
    // The view was set up by the previous step's ready condition, so its act is empty and the
    // capture follows a frame later.
    add("side shot", [] { return true; }, [&] { capture("9-level-livery-name-logo"); });
    // The eye now goes 11 behind the bus and slightly to its left, 0.9 above its origin (1.2 -
    // 0.3), facing the rear plate.
    add("rear view", [&] { return eyeOn({-1.5f, -0.3f, -11.f}); }, [] {});
    add("rear shot", [] { return true; }, [&] { capture("10-level-rear-plate"); });
    run();
}

}  // namespace
