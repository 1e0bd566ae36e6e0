// The cockpit: the engine button's look and the controls it shows, the
// gear-lever labels, the cockpit needles and the steering wheel.

#include <gtest/gtest.h>

#include <memory>

#include "level/DashBoardSettings.h"
#include "level/EngineStart.h"
#include "level/GearSettings.h"
#include "level/InnerCamera.h"
#include "level/SteeringWheelRotation.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/DashboardInputs.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/support/RuntimeFixture.h"

using kerbside::EngineStart;
using kerbside::SteeringWheelRotation;

namespace {

// Each test builds just the objects its component needs, wires most fields by hand, then calls a
// handler directly or advances frames and reads the result back from the scene. The button, lever
// and needle tests use a bare fixture, while the steering tests add a bus and a wheel and must
// call build before touching body, vehicle or steering. Rotations are compared by the absolute dot
// product, because a quaternion and its negative are the same rotation; the margin of 1e-5 lets
// through a difference of about half a degree.
bool sameRotation(const kb::Quat& a, const kb::Quat& b) { return std::abs(glm::dot(a, b)) > 1.f - 1e-5f; }

}  // namespace

class CockpitTest : public kbtest::RuntimeFixture {};

TEST_F(CockpitTest, TheEngineButtonTogglesItsLookAndTheControlsAndEndsTheAttentionWiggle) {
    kb::GameObject& button = rt.createObject("EngineStartButton");
    auto& face = button.addComponent<kb::Image>();
    auto wiggle = std::make_shared<kb::AnimatorController>("Wiggle");
    wiggle->addState("Pulse", 0.8f, true);
    auto& attention = button.addComponent<kb::Animator>(wiggle);
    auto& caption = rt.createObject("Caption", &button.transform()).addComponent<kb::Text>("START");
    kb::GameObject& controls = rt.createObject("CarControls");
    auto& lamp = rt.createObject("Lamp").addComponent<kb::Image>();
    // Set by hand so that the kLampOff check after the first frame does not rest on the image's
    // default colour.
    lamp.color = kb::Color::rgb8(255, 0, 255);
    auto& engine = button.addComponent<EngineStart>();
    engine.img = face;
    engine.text = caption;
    engine.indicator = lamp;
    engine.CarControls = controls;
    // The component's startup runs in this frame, so the fields above have to be filled before it.
    frames(1);
    EXPECT_EQ(lamp.color, EngineStart::kLampOff);
    EXPECT_FALSE(controls.activeSelf()) << "the controls wait for START";

    engine.ButtonClick();
    EXPECT_FALSE(attention.enabled());
    EXPECT_EQ(face.color, EngineStart::kRunning);
    EXPECT_EQ(caption.text, "STOP");
    EXPECT_TRUE(controls.activeSelf());

    engine.ButtonClick();  // twice: back to START with the controls hidden
    EXPECT_EQ(face.color, EngineStart::kStopped);
    EXPECT_EQ(caption.text, "START");
    EXPECT_FALSE(controls.activeSelf());

    // Any face that is not green counts as stopped; float noise in the green still counts as running.
    face.color = kb::Color(0.f, 1.f - 1e-7f, 0.f, 1.f);
    // In float, 1 - 1e-7 becomes about 0.99999988, which an exact comparison with green would take
    // for a stopped engine. The START caption after the click shows that the face still counted as
    // running.
    engine.ButtonClick();
    EXPECT_EQ(caption.text, "START");
    face.color = kb::Color::rgb8(200, 60, 50);
    engine.ButtonClick();
    EXPECT_EQ(caption.text, "STOP");

    engine.IndicatorClick();
    EXPECT_EQ(lamp.color, engine.indicatorPressedColor);
    engine.IndicatorClick();
    EXPECT_EQ(lamp.color, EngineStart::kLampOff);
}

TEST_F(CockpitTest, TheGearLabelsFollowTheLeverAndStayPutBetweenDriveAndPark) {
    auto& gear = rt.createObject("GearLever").addComponent<kerbside::GearSettings>();
    gear.D = rt.createObject("D");
    gear.R = rt.createObject("R");
    gear.P = rt.createObject("P");
    // D stays active, as new objects are, so the first step below has a label to keep.
    gear.R->setActive(false);
    gear.P->setActive(false);
    struct Step {
        float value;
        bool d, r, p;
    };
    // The steps run in order and each begins with the labels the one before it left, so they
    // cannot be reordered freely: 0.3 keeps D in the first step but P in the third, and 0.2 keeps
    // R in the last. Values from 0.5 up to 0.99 pick P, 1 and 2 pick R, and 0 and -1 pick D.
    const Step steps[] = {
        {0.3f, true, false, false},  // between D and P: unchanged
        {0.5f, false, false, true}, {0.3f, false, false, true},  {0.99f, false, false, true},
        {1.f, false, true, false},   {0.7f, false, false, true}, {0.f, true, false, false},
        {-1.f, true, false, false},  {2.f, false, true, false},  {0.2f, false, true, false},
    };
    for (const Step& s : steps) {
        gear.OnValueChanged(s.value);
        EXPECT_EQ(gear.D->activeSelf(), s.d) << s.value;
        EXPECT_EQ(gear.R->activeSelf(), s.r) << s.value;
        EXPECT_EQ(gear.P->activeSelf(), s.p) << s.value;
    }
}

TEST_F(CockpitTest, CockpitNeedlesTakeOnlyTheZAngleOfTheDashboardNeedles) {
    auto& dash = rt.createObject("Dash").addComponent<kb::DashboardInputs>();
    dash.speedNeedle = rt.createObject("SpeedNeedle");
    dash.engineSpeedNeedle = rt.createObject("EngineNeedle");
    dash.speedNeedleZeroAngle = 40.f;  // no vehicle: both needles rest at their zero angle
    dash.engineNeedleZeroAngle = 300.f;
    kb::GameObject& kmh = rt.createObject("KmhNeedle");
    kb::GameObject& rpm = rt.createObject("RpmNeedle");
    // The 15 in x here and the 30 in y below have to survive the copy, while the 5 in z on the rpm
    // needle has to give way to 300.
    kmh.transform().setLocalEulerAngles({15, 0, 0});
    rpm.transform().setLocalEulerAngles({0, 30, 5});
    auto& needles = rt.createObject("Cockpit").addComponent<kerbside::DashBoardSettings>();
    needles.KmhNeedle = kmh;
    needles.RpmNeedle = rpm;
    // One frame must both turn the dashboard needles and copy their angle, so a copy made before
    // the dashboard moved them would fail here.
    frames(1);
    // The test never assigns inputs, so the component has to find the dashboard by itself.
    EXPECT_EQ(needles.inputs.get(), &dash);
    EXPECT_TRUE(sameRotation(kmh.transform().localRotation(), kb::eulerToQuat({15, 0, 40})));
    EXPECT_TRUE(sameRotation(rpm.transform().localRotation(), kb::eulerToQuat({0, 30, 300})));
}

class SteeringWheelTest : public kbtest::RuntimeFixture {
protected:
    // Members are initialised in declaration order after the base fixture's rt, so bus has to stay
    // above wheel, which takes it as parent.
    kb::GameObject& bus = rt.createObject("Bus");
    kb::GameObject& wheel = rt.createObject("SteeringWheel", &bus.transform());
    kb::Rigidbody* body = nullptr;
    kb::VehicleController* vehicle = nullptr;
    SteeringWheelRotation* steering = nullptr;
    const kb::Quat rest = kb::eulerToQuat({-60, 0, 0});

    /// A bus gliding at `metresPerSecond` (no gravity, no drag) with the steering at `input`.
    void build(float metresPerSecond, float input) {
        kb::Log::setQuiet(true);  // the controller has no wheels to drive; it says so
        body = &bus.addComponent<kb::Rigidbody>(12000.f);
        body->setUseGravity(false);
        body->setDrag(0.f);
        body->setVelocity({0, 0, metresPerSecond});
        vehicle = &bus.addComponent<kb::VehicleController>();
        vehicle->setSteering(input);
        // The tilt is in place before the first frame, because the tests expect the steering angle
        // to be applied on top of it.
        wheel.transform().setLocalRotation(rest);
        steering = &bus.addComponent<SteeringWheelRotation>();
        steering->steerWheel = wheel;
        steering->RB = *body;
    }
    // The quiet flag is global, so it is cleared here, where it also happens after a failed check,
    // or later tests would run with a silent log.
    ~SteeringWheelTest() override { kb::Log::setQuiet(false); }
};

TEST_F(SteeringWheelTest, AtStandstillFullLockHeadsFor320DegreesWithoutWobble) {
    build(0.f, 1.f);
    float previous = 0;
    // The angle approaches its goal in shrinking steps, so the loop is long and the final check
    // allows 0.1 instead of asking for equality.
    for (int i = 0; i < 600; ++i) {
        frames(1);
        EXPECT_FLOAT_EQ(steering->steerwheelOffset, 0.f);
        EXPECT_GE(steering->steerWheelAngle, previous);  // eases in, never overshoots
        previous = steering->steerWheelAngle;
    }
    EXPECT_NEAR(steering->steerWheelAngle, 320.f, 0.1f);
    // With rest on the left, the turn is about the wheel's own tilted axis. The other order would
    // turn it about the parent's up axis.
    EXPECT_TRUE(sameRotation(wheel.transform().localRotation(), rest * kb::angleAxis(steering->steerWheelAngle, kb::kUp)));
}

TEST_F(SteeringWheelTest, AtHighwaySpeedTheRatioIsOneAndTheWobbleStaysWithinFortyPercentOfTheSpeed) {
    build(50.f, 1.f);  // 180 km/h, above the 45 m/s at which the ratio reaches 1
    // This frame comes before the loop so that lastOffset starts from a running wobble and the
    // first draw is not counted as a change.
    frames(1);
    float offsetsSeen = 0;
    float lastOffset = steering->steerwheelOffset;
    for (int i = 0; i < 300; ++i) {
        const float before = steering->steerWheelAngle;
        frames(1);
        const float kmh = steering->speed;
        EXPECT_NEAR(kmh, 180.f, 0.5f);
        // At 180 km/h the limit is 72 degrees to either side; the small extra absorbs float
        // rounding.
        EXPECT_LE(std::abs(steering->steerwheelOffset), 0.4f * kmh + 1e-3f);
        EXPECT_LE(steering->angleChangeTimer, 1.f);
        // One frame covers frame time x 1 of the way to 10 x input + the wobble.
        const float goal = 10.f + steering->steerwheelOffset;
        // The old angle is read before the frame and the offset after it, so a wobble redrawn in
        // this frame already counts. At 60 frames a second, an angle of 6 with an offset of 20 has
        // its goal at 30 and moves by 24 / 60 to 6.4.
        EXPECT_NEAR(steering->steerWheelAngle, before + (goal - before) * float(kFrame), 1e-3f);
        if (steering->steerwheelOffset != lastOffset) ++offsetsSeen;
        lastOffset = steering->steerwheelOffset;
    }
    // The loop covers 5 s, so even the longest gap of 1 s gives about five redraws; asking for
    // four leaves room for one that falls outside the counted frames.
    EXPECT_GE(offsetsSeen, 4) << "the wobble is redrawn every 0.2 to 1 s";
}

TEST_F(SteeringWheelTest, UncontrolledTheWheelStaysAtItsLastAngle) {
    build(0.f, 1.f);
    seconds(1.0);
    const kb::Quat held = wheel.transform().localRotation();
    const float angle = steering->steerWheelAngle;
    steering->controlled = false;
    // Opposite full lock would pull the angle down at once if the input were still followed.
    vehicle->setSteering(-1.f);
    seconds(1.0);
    EXPECT_FLOAT_EQ(steering->steerWheelAngle, angle);
    EXPECT_TRUE(sameRotation(wheel.transform().localRotation(), held));
}

TEST_F(CockpitTest, TheCockpitPartsStartHidden) {
    auto& inner = rt.createObject("InnerCamera").addComponent<kerbside::InnerCamera>();
    inner.RearMirror = rt.createObject("RearMirror");
    inner.RainWindow = rt.createObject("RainWindow");
    inner.ObjToDeactivate = rt.createObject("Exterior");
    frames(1);
    EXPECT_FALSE(inner.RearMirror->activeSelf());
    EXPECT_FALSE(inner.RainWindow->activeSelf());
    // Despite the field's name, startup leaves this object active.
    EXPECT_TRUE(inner.ObjToDeactivate->activeSelf());
}
