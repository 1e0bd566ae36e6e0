// The dashboard inputs (gear lever, neutral flag, needles, engine button) and
// the driving camera (chase view behind and above, cockpit view, the mode
// counter its button alternates).

#include <gtest/gtest.h>

#include "platform/vehicle/DashboardInputs.h"
#include "platform/vehicle/DrivingCamera.h"
#include "tests/platform/vehicle/VehicleFixture.h"

namespace {

// Each test gets a flat road, a six-wheeled bus and a dashboard wired to it. Tests act through the
// dashboard or the controller, advance the simulation with steps or holdSpeed, then read the
// controller, the needles or the camera.
class Dashboard : public kbtest::VehicleFixture {
protected:
    kbtest::CityBus bus;
    kb::DashboardInputs* inputs = nullptr;

    void SetUp() override {
        kbtest::buildRoad(rt);
        bus = kbtest::buildCityBus(rt, {0, 0, -600});
        // Built after the bus, so there is a controller to find whenever the search runs.
        inputs = &rt.createObject("Dashboard").addComponent<kb::DashboardInputs>();  // finds the bus by type
        steps(50);
    }
};

// 0 selects Drive, 1 selects Reverse and 0.5 up to below 1 selects Neutral. The steps share one
// dashboard and depend on their order: 0.3 gives Neutral after 0.7 but Drive after 0.
TEST_F(Dashboard, GearLeverSetsTheGearAndTheNeutralFlagFollows) {
    struct Step {
        float lever;
        kb::Gear gear;
    };
    // In order: values between 0 and 0.5 keep whatever the gear was.
    for (Step s : {Step{0.7f, kb::Gear::Neutral}, Step{0.3f, kb::Gear::Neutral}, Step{1.f, kb::Gear::Reverse},
                   Step{0.2f, kb::Gear::Reverse}, Step{0.f, kb::Gear::Drive}, Step{0.3f, kb::Gear::Drive},
                   Step{0.5f, kb::Gear::Neutral}}) {
        // Goes through the call by name, so the method name and its float argument are tested as
        // well.
        inputs->call("GearLever", s.lever);
        EXPECT_EQ(bus.controller->gear(), s.gear) << "lever " << s.lever;
        EXPECT_EQ(inputs->neutralGear(), s.gear == kb::Gear::Neutral);
    }
}

TEST_F(Dashboard, NeedlesShowSpeedAndEngineSpeed) {
    auto& speedNeedle = rt.createObject("KmhNeedle");
    speedNeedle.transform().setLocalEulerAngles({0, 180, 0});
    auto& rpmNeedle = rt.createObject("RpmNeedle");
    inputs->speedNeedle = kb::Handle<kb::GameObject>(speedNeedle);
    inputs->engineSpeedNeedle = kb::Handle<kb::GameObject>(rpmNeedle);
    steps(2);
    EXPECT_NEAR(inputs->speedNeedleAngle(), inputs->speedNeedleZeroAngle, 0.1f) << "standing";
    float idle = inputs->engineSpeedNeedleAngle();
    // The dial angles decrease as the reading grows, so "less than" means further up the scale.
    EXPECT_LT(idle, inputs->engineNeedleZeroAngle) << "idling engine lifts the needle off zero";

    holdSpeed(bus, 70, 1500);
    float kmh = bus.controller->currentSpeedKmh();
    // Stops the test if the bus never reached the speed, since the needle checks below would mean
    // little. They use the measured speed rather than 70, so the controller's small error does not
    // count against the needle.
    ASSERT_NEAR(kmh, 70, 2);
    float expected = inputs->speedNeedleZeroAngle +
                     (inputs->speedNeedleFullAngle - inputs->speedNeedleZeroAngle) * kmh / inputs->speedDialMaxKmh;
    EXPECT_NEAR(inputs->speedNeedleAngle(), expected, 0.5f);
    EXPECT_LT(inputs->engineSpeedNeedleAngle(), idle - 20) << "engine speed rises with road speed";
    // The needle objects carry the angle about z and keep their other angles.
    kb::Vec3 e = speedNeedle.transform().localEulerAngles();
    // Angles may differ by full turns. A needle at -30 read back as 330 gives 330 + 30 + 720 =
    // 1080, which is 0 modulo 360.
    EXPECT_NEAR(std::fmod(e.z - inputs->speedNeedleAngle() + 720, 360), 0, 0.5f);
    EXPECT_NEAR(e.y, 180, 0.01f);

    inputs->call("StartStopEngine");
    EXPECT_FALSE(bus.controller->engineRunning);
    EXPECT_FLOAT_EQ(inputs->engineSpeedNeedleAngle(), inputs->engineNeedleZeroAngle);
}

TEST_F(Dashboard, EngineOffMeansNoDrive) {
    inputs->StartStopEngine();
    bus.controller->setThrottle(1);
    steps(100);
    EXPECT_LT(bus.controller->currentSpeedKmh(), 0.5f);
    // The same call toggles the engine back on. The throttle is still at 1 from before, so the
    // engine alone makes the difference between the two speeds.
    inputs->StartStopEngine();
    steps(100);
    EXPECT_GT(bus.controller->currentSpeedKmh(), 5.f);
}

TEST_F(Dashboard, DrivingCameraChasesBehindAndAboveAndItsButtonAlternatesTheView) {
    auto& rig = rt.createObject("MainCam");
    auto& cam = rig.addComponent<kb::DrivingCamera>();
    cam.car = kb::Handle<kb::GameObject>(*bus.root);
    bus.controller->setSteering(0.5f);
    holdSpeed(bus, 30, 400);  // round a bend
    // These are references to live transforms, so the later checks read the new poses after each
    // step.
    const kb::Transform& car = bus.root->transform();
    const kb::Transform& eye = rig.transform();
    kb::Vec3 offset = eye.position() - car.position();
    // A cosine below -0.9 keeps the camera within about 26 degrees of straight behind, leaving
    // room for lag in the bend.
    EXPECT_LT(glm::dot(glm::normalize(kb::Vec3(offset.x, 0, offset.z)), car.forward()), -0.9f) << "behind the car";
    EXPECT_NEAR(glm::length(kb::Vec3(offset.x, 0, offset.z)), cam.distance, 1.f);
    EXPECT_NEAR(offset.y, cam.height, 0.5f);
    EXPECT_GT(glm::dot(eye.forward(), glm::normalize(-offset)), 0.98f) << "looking at the car";

    EXPECT_EQ(cam.cameraMode(), 0);
    rig.sendMessage("ChangeCamera");
    EXPECT_EQ(cam.cameraMode(), 1);
    steps(1);
    // One step after the switch the eye must already be at the cockpit point, with no glide from
    // the chase position.
    EXPECT_NEAR(glm::length(eye.position() - car.transformPoint(cam.cockpitOffset)), 0, 1e-3f);
    EXPECT_LT(kb::angleBetween(eye.rotation(), car.rotation()), 0.01f);
    cam.ChangeCamera();
    EXPECT_EQ(cam.cameraMode(), 0);
    steps(1);
    EXPECT_LT(glm::dot(eye.position() - car.position(), car.forward()), -5.f) << "outside again at once";
}

}  // namespace
