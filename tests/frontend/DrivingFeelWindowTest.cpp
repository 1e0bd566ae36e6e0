// Driving feel in a real window under Xvfb, level 0 of the shipped content,
// played through the interface: START, the cockpit view with the wheel turned
// and the needles up, the LOOK orbit view, then full right lock into the verge
// beside the road: the angry comfort face at the touch and the fail screen.
// Each view is captured to a PNG and checked; every step waits on game state.

#include <gtest/gtest.h>

#include "tests/frontend/WindowTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "content/ContentRegistry.h"
#include "frontend/WindowApp.h"
#include "frontend/capture/ImageFile.h"
#include "level/GameplayController.h"
#include "level/GameplayScreensHandler.h"
#include "level/InfoDisplay.h"
#include "level/OrbitView.h"
#include "level/SteeringWheelRotation.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/vehicle/DrivingCamera.h"
#include "platform/vehicle/VehicleController.h"

namespace {

namespace fs = std::filesystem;

using DrivingScript = kbtest::FrameHook;

using kbtest::screenshotFolder;

/// How many distinct colours a block of the image holds (a flat fill has one).
using kbtest::shadesIn;

TEST(DrivingFeelWindow, CockpitViewLookViewAndAFailedLevelFromTheVerge) {
    kb::Runtime rt;
    content::registerAll(rt);
    ASSERT_TRUE(rt.openScene("Gameplay"));
    fs::path data = screenshotFolder() / "driving-feel";
    fs::remove_all(data);
    fs::create_directories(data);
    auto& app = rt.get<kb::Application>();
    app.setDataFolder(data);
    auto& input = rt.get<kb::Input>();
    auto& events = rt.get<kb::EventSystem>();

    enum class Step { Confirm, Start, Cockpit, Steer, LeaveCockpit, Look, LeaveLook, Verge, Failed, Done };
    Step step = Step::Confirm;
    double since = 0;
    float wheelAngle = 0, kmh = 0;
    int comfortAtTouch = -1;
    bool lookedThroughOrbit = false;
    int dragFrames = 0;
    std::set<std::string> captured;
    auto capture = [&](const std::string& name) {
        if (app.captureScreenshot(name + ".png", 1)) captured.insert(name);
    };
    auto click = [&](const char* name) {
        kb::GameObject* o = rt.find(name);
        return o && events.click(*o);
    };

    auto& script = rt.createObject("DrivingScript").addComponent<DrivingScript>();
    script.onFrame = [&] {
        auto* gc = rt.findObjectOfType<kerbside::GameplayController>();
        kb::GameObject* bus = gc ? gc->currentVehicle.get() : nullptr;
        auto* vehicle = bus ? bus->getComponent<kb::VehicleController>() : nullptr;
        const double now = rt.time().time();
        switch (step) {
            case Step::Confirm:
                if (click("ConfirmButton")) step = Step::Start;
                break;
            case Step::Start:
                if (rt.time().timeScale() == 1.0 && vehicle && click("EngineStartButton")) step = Step::Cockpit;
                break;
            case Step::Cockpit:
                if (vehicle->engineRunning && click("CameraButton")) {
                    input.setAxisOverride("Vertical", 1.f);
                    input.setAxisOverride("Horizontal", 0.35f);
                    since = now;
                    step = Step::Steer;
                }
                break;
            case Step::Steer:
                // Two seconds of throttle with some right lock: the wheel is turned, the needles are up.
                if (now - since > 2.0) {
                    wheelAngle = bus->getComponent<kerbside::SteeringWheelRotation>()->steerWheelAngle;
                    kmh = vehicle->currentSpeedKmh();
                    capture("cockpit");  // drawn at the end of this frame: switch views from the next
                    input.setAxisOverride("Horizontal", 0.f);
                    step = Step::LeaveCockpit;
                }
                break;
            case Step::LeaveCockpit:
                click("CameraButton");  // back to the chase view
                click("LookButton");
                since = now;
                step = Step::Look;
                break;
            case Step::Look:
                // A drag across the world (not over the interface) swings the view round the bus.
                if (dragFrames == 0) {
                    input.setMousePosition({640, 330});
                    input.setMouseButton(0, true);
                }
                if (dragFrames < 25) input.setMousePosition({640.f + 10.f * ++dragFrames, 330});
                else if (dragFrames++ == 25) input.setMouseButton(0, false);
                if (dragFrames > 25 && now - since > 0.5) {
                    lookedThroughOrbit = rt.find("LookButton")->getComponent<kerbside::OrbitView>()->looking();
                    capture("look");
                    step = Step::LeaveLook;
                }
                break;
            case Step::LeaveLook:
                click("LookButton");
                input.setAxisOverride("Horizontal", 1.f);  // full right lock, over the kerb into the verge
                step = Step::Verge;
                break;
            case Step::Verge:
                if (gc->info && gc->info->XpValue == 0) {
                    comfortAtTouch = gc->info->XpValue;
                    input.setAxisOverride("Vertical", -1.f);
                    capture("verge");
                    step = Step::Failed;
                }
                break;
            case Step::Failed:
                if (kerbside::GameplayScreensHandler::Instance && kerbside::GameplayScreensHandler::Instance->GFScreen->activeInHierarchy()) {
                    capture("failed");
                    step = Step::Done;
                    since = now;
                }
                break;
            case Step::Done:
                app.quit();
                break;
        }
    };

    kb::WindowOptions options;
    options.frames = 6000;  // a safety net; the script quits long before
    options.pace = false;
    kb::WindowApp window(options);
    ASSERT_EQ(window.run(rt), 0);
    input.clearAxisOverride("Vertical");
    input.clearAxisOverride("Horizontal");
    ASSERT_EQ(step, Step::Done) << "stopped at step " << static_cast<int>(step);

    EXPECT_GT(wheelAngle, 20.f) << "the cockpit wheel should be turned right";
    EXPECT_GT(kmh, 5.f);
    EXPECT_TRUE(lookedThroughOrbit);
    EXPECT_EQ(comfortAtTouch, 0);
    for (const char* name : {"cockpit", "look", "verge", "failed"}) {
        ASSERT_TRUE(captured.count(name)) << name;
        std::string error;
        auto image = kb::frontend::readPng(data / (std::string(name) + ".png"), error);
        ASSERT_TRUE(image) << name << ": " << error;
        ASSERT_EQ(image->width, 1280);
        EXPECT_GT(shadesIn(*image, 320, 180, 960, 540), 20u) << name << " looks like a flat fill";
    }
}

}  // namespace
