// The game's own cameras: the wheel-watching look-at camera, the glide camera,
// the free-look orbit (drags over the interface ignored, pitch clamped) and
// the garage's drag orbit with its momentum, its creep and its view toggle.

#include <gtest/gtest.h>

#include "content/hud/UiKit.h"
#include "level/CamMovement.h"
#include "level/CamSmoothFollow1.h"
#include "level/CameraOrbit.h"
#include "level/DragMouseOrbit.h"
#include "level/RotateInGarage.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/PointerEvents.h"
#include "tests/support/RuntimeFixture.h"

// Runs each camera component in a live runtime, feeding it mouse input frame by frame and reading
// back its public fields and its transform. A drag is a press, then moves, then a release; the
// three helpers share the mouse position and run the frames themselves, so the camera has already
// handled the input when they return. Some drag-orbit tests call the pointer handlers directly,
// while the touch-area test lets the interface deliver them. Expected values are worked out from
// the poses set in each test, so changing a position, size or speed means reworking the numbers
// below it.
class CamerasTest : public kbtest::RuntimeFixture {
protected:
    // Last position given to the input; move adds to it, so a drag continues from wherever the
    // previous call left it.
    kb::Vec2 mouse{640, 360};
    kb::Input& input() { return rt.get<kb::Input>(); }
    /// Puts the mouse at a screen point (pixels from the bottom-left) and holds the primary button.
    void press(kb::Vec2 at) {
        mouse = at;
        input().setMousePosition(at);
        // The jump to the new point gets a frame of its own with the button still up, so it is not
        // part of the drag.
        frames(1);
        input().setMouseButton(0, true);
        frames(1);
    }
    /// Moves the mouse by `step` pixels in each of n frames.
    void move(kb::Vec2 step, int n = 1) {
        for (int i = 0; i < n; ++i) {
            mouse += step;
            input().setMousePosition(mouse);
            // One frame per step makes n separate movements rather than one large jump.
            frames(1);
        }
    }
    void release() {
        input().setMouseButton(0, false);
        frames(1);
    }
};

TEST_F(CamerasTest, TheWheelCameraIgnoresItsArgumentAndWatchesTheWheel) {
    kb::GameObject& wheel = rt.createObject("FRWheel");
    wheel.setTag("Wheel");
    wheel.transform().setPosition({3, 0.5f, 8});
    kb::GameObject& other = rt.createObject("Other");
    auto& cam = rt.createObject("BayCamera").addComponent<kerbside::CamSmoothFollow1>();
    cam.transform().setPosition({-4, 5, 0});
    cam.SetTarget(&other);
    // Checked before any frame has run: the tagged wheel must already be the target when SetTarget
    // returns.
    EXPECT_EQ(cam.target.get(), &wheel);
    frames(1);
    EXPECT_EQ(cam.lastPos, wheel.transform().position());
    // Wheel minus camera is 3 + 4 = 7 across and 8 ahead; the height is 0.5 plus a lift of 2.5,
    // less the camera's 5, so the view points slightly down.
    EXPECT_NEAR(glm::dot(cam.transform().forward(), glm::normalize(kb::Vec3(7, 0.5f + 2.5f - 5, 8))), 1.f, 1e-5f);
    EXPECT_EQ(cam.transform().position(), kb::Vec3(-4, 5, 0));  // it only turns
}

TEST_F(CamerasTest, TheGlideCameraCoversTheSameShareOfTheRemainingWayEachFrame) {
    kb::GameObject& goal = rt.createObject("Pose");
    goal.transform().setPositionAndRotation({10, 0, 0}, kb::eulerToQuat({0, 90, 0}));
    auto& glide = rt.createObject("Camera").addComponent<kerbside::CamMovement>();
    glide.newTransform = goal;
    glide.speed = 6.f;  // 6 x 1/60 = a tenth of the way per frame
    frames(1);
    EXPECT_NEAR(glide.transform().position().x, 1.f, 1e-4f);
    frames(1);
    // The second frame covers a tenth of the 9 m left: 1 + 0.9 = 1.9.
    EXPECT_NEAR(glide.transform().position().x, 1.9f, 1e-4f);
    // Taken after two frames. A tenth of the remaining turn each time leaves 90 x 0.9 x 0.9 = 72.9
    // degrees, within the loose bounds below.
    const float firstTurn = kb::angleBetween(glide.transform().rotation(), goal.transform().rotation());
    EXPECT_LT(firstTurn, 90.f);
    EXPECT_GT(firstTurn, 60.f);
    seconds(5.0);
    EXPECT_NEAR(glide.transform().position().x, 10.f, 1e-3f);
    EXPECT_LT(kb::angleBetween(glide.transform().rotation(), goal.transform().rotation()), 0.1f);
}

TEST_F(CamerasTest, TheOrbitStopsAtEightyDegreesPitchAndFollowsItsTargetAtItsDistance) {
    kb::GameObject& bus = rt.createObject("Bus");
    bus.transform().setPosition({5, 0, 5});
    auto& orbit = rt.createObject("OrbitCam").addComponent<kerbside::CameraOrbit>();
    orbit.target = bus;
    frames(1);
    press({640, 700});
    // Ten steps of 60 pixels take the mouse from height 700 down to 100.
    move({0, -60}, 10);  // the mouse pulled down, hard: the view tips over the top
    EXPECT_FLOAT_EQ(orbit.yDeg, 80.f);
    release();
    seconds(3.0);  // the distance eases to 10
    // The distance is measured from a point targetHeight above the bus's origin, not from the
    // origin itself.
    const kb::Vec3 pivot = bus.transform().position() + kb::Vec3(0, orbit.targetHeight, 0);
    EXPECT_NEAR(glm::length(orbit.transform().position() - pivot), 10.f, 0.01f);
    EXPECT_NEAR(orbit.transform().eulerAngles().x, 80.f, 0.01f);
}

TEST_F(CamerasTest, TheOrbitIgnoresEveryFrameInWhichTheHeldPointerIsOverTheInterface) {
    kb::GameObject& canvas = content::ui::canvas(rt, "Hud");
    kb::GameObject& panel = content::ui::panel(rt, canvas.transform(), "Button",
                                               content::ui::Place::at(content::ui::kBottomLeft, {0, 0}, {300, 300}),
                                               kb::Color::white());
    kb::GameObject& bus = rt.createObject("Bus");
    auto& orbit = rt.createObject("OrbitCam").addComponent<kerbside::CameraOrbit>();
    orbit.target = bus;
    frames(1);
    const float yaw = orbit.xDeg;
    const float zoom = orbit.desiredDistance;
    press({50, 100});  // on the panel
    // The steps carry x from 50 to 250, still inside the 300-pixel panel, so the pointer is over
    // the interface in every one of these frames.
    for (int i = 0; i < 10; ++i) {
        input().addScroll({0, 1});
        move({20, 0});
    }
    EXPECT_FLOAT_EQ(orbit.xDeg, yaw);
    EXPECT_FLOAT_EQ(orbit.desiredDistance, zoom) << "not even the zoom moves while over the interface";
    release();
    press({900, 500});  // over the world it turns and zooms
    input().addScroll({0, 1});
    move({20, 0}, 3);
    EXPECT_GT(orbit.xDeg, yaw + 10.f);
    EXPECT_LT(orbit.desiredDistance, zoom);
    release();
    (void)panel;
}

TEST_F(CamerasTest, TheDragOrbitTurnsOnlyForDragsOnItsAreaAndCoastsToAStop) {
    kb::GameObject& bus = rt.createObject("GarageBus");
    auto& cam = rt.createObject("GarageCam");
    auto& body = cam.addComponent<kb::Rigidbody>(1.f);
    body.setKinematic(true);
    auto& orbit = cam.addComponent<kerbside::DragMouseOrbit>();
    orbit.target = bus;
    frames(1);
    // The test only made the body kinematic; the orbit itself has frozen its rotation by the end
    // of the first frame.
    EXPECT_TRUE(body.freezeRotationX() && body.freezeRotationY() && body.freezeRotationZ());

    press({640, 360});
    move({20, 0}, 3);  // not on its area: drag is false
    EXPECT_FLOAT_EQ(orbit.velocityX, 0.f);
    // Called by hand because this test has no interface to send the event.
    orbit.OnPointerDown();
    move({20, 0}, 3);
    orbit.OnPointerUp();
    release();
    // Read after the release frame, so this is the velocity left once the drag is over.
    const float spun = orbit.velocityX;
    EXPECT_GT(spun, 0.f);
    const float yaw = orbit.rotationYAxis;
    frames(1);
    EXPECT_GT(orbit.rotationYAxis, yaw) << "it keeps turning with what is left of the velocity";
    EXPECT_LT(orbit.velocityX, spun);
    seconds(6.0);
    EXPECT_LT(orbit.velocityX, spun * 0.01f);

    orbit.OnPointerDown();
    press({640, 700});
    move({0, -60}, 10);
    release();
    seconds(3.0);
    // Read three seconds after the release, so leftover velocity must not carry the pitch past the
    // limit either.
    EXPECT_FLOAT_EQ(orbit.rotationXAxis, 80.f);
}

TEST_F(CamerasTest, TheDragOrbitsTouchAreaStartsAndEndsItsDrag) {
    kb::GameObject& canvas = content::ui::canvas(rt, "Garage");
    // Fully transparent, yet it must still receive the pointer.
    kb::GameObject& area = content::ui::panel(rt, canvas.transform(), "TouchArea",
                                              content::ui::Place::at(content::ui::kBottomLeft, {0, 0}, {600, 400}),
                                              kb::Color(1, 1, 1, 0));
    kb::GameObject& bus = rt.createObject("GarageBus");
    auto& orbit = rt.createObject("GarageCam").addComponent<kerbside::DragMouseOrbit>();
    orbit.target = bus;
    auto& touch = area.addComponent<kb::PointerEvents>();
    // The handlers are bound by name, so these strings must match the method names.
    touch.onDown.bind(orbit, "OnPointerDown");
    touch.onUp.bind(orbit, "OnPointerUp");
    frames(1);
    press({900, 600});  // outside the area
    move({20, 0}, 2);
    EXPECT_FALSE(orbit.drag);
    release();
    press({100, 100});
    EXPECT_TRUE(orbit.drag);
    move({20, 0}, 2);
    EXPECT_GT(orbit.velocityX, 0.f);
    // x goes from 140 to 840, past the area's edge at 600; the release out there must still reach
    // the area and end the drag.
    move({700, 0});  // off the area: still the same drag
    release();
    EXPECT_FALSE(orbit.drag);
}

TEST_F(CamerasTest, TheDragOrbitCreepsInWhileSomethingBlocksTheView) {
    rt.get<kb::PhysicsWorld>();
    kb::GameObject& bus = rt.createObject("GarageBus");
    auto& orbit = rt.createObject("GarageCam").addComponent<kerbside::DragMouseOrbit>();
    orbit.target = bus;
    frames(2);
    EXPECT_FLOAT_EQ(orbit.distance, 5.f);  // nothing in the way
    // A wall between the bus and the camera, 2 m out behind it.
    kb::GameObject& wall = rt.createObject("Wall");
    wall.transform().setPosition({0, 0, -2});
    // Half the 0.2 m thickness puts the near face 1.9 m from the bus, so the distance goes 5, 3.1,
    // 1.2 and stops there, short of the wall.
    wall.addComponent<kb::BoxCollider>(kb::Vec3(0), kb::Vec3(10, 10, 0.2f));
    seconds(1.0);
    // 5 m, less the 1.9 m to the wall's near face in each blocked frame, until the camera is in front of it.
    EXPECT_NEAR(orbit.distance, 1.2f, 0.01f);
    EXPECT_NEAR(orbit.transform().position().z, -1.2f, 0.01f);
}

TEST_F(CamerasTest, TheGarageToggleSwitchesTheDragOrbitAndParksTheCamera) {
    kb::GameObject& cam = rt.createObject("GarageCam");
    auto& orbit = cam.addComponent<kerbside::DragMouseOrbit>();
    auto& toggle = cam.addComponent<kerbside::RotateInGarage>();
    cam.transform().setPositionAndRotation({3, 2, 1}, kb::eulerToQuat({10, 20, 0}));
    frames(1);
    EXPECT_EQ(toggle.tr.get(), &cam);
    toggle.turnRotateOff();
    EXPECT_FALSE(orbit.enabled());
    EXPECT_EQ(cam.transform().position(), kerbside::RotateInGarage::kOffPosition);
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_TRUE(std::abs(glm::dot(cam.transform().rotation(), kb::identityQuat())) > 1.f - 1e-6f);
    toggle.turnRotateOn();
    EXPECT_TRUE(orbit.enabled());
}
