// The garage's orbit camera: the drag area's bounds, the release thresholds
// (4/50 pixels ends the drag at once, 5/5 runs the timer), the idle orbit.

#include <gtest/gtest.h>

#include "garage/RG_RotateAround.h"
#include "platform/app/Screen.h"
#include "platform/input/Input.h"
#include "tests/support/RuntimeFixture.h"

namespace {

// Moves a simulated mouse and calls the orbit camera's pointer handlers directly, then checks the
// drag state and the camera's angle. The camera helper builds a fresh bus and camera, and the drag
// helper plays a press, a move and a release. The isDrag and isMousePressed flags are static, so
// they belong to the class and not to one camera.
class RG_RotateAroundTest : public kbtest::RuntimeFixture {
protected:
    kerbside::RG_RotateAround& camera() {
        kb::GameObject& bus = rt.createObject("Bus");
        kb::GameObject& go = rt.createObject("Cam");
        auto& cam = go.addComponent<kerbside::RG_RotateAround>();
        cam.target = bus;
        cam.distance = 10.f;
        frames(1);
        return cam;
    }
    // The mouse is placed and a frame run before the press and again before the drag. No frame
    // runs between OnDrag and OnPointerUp, so the release comes with the mouse still at "to".
    void drag(kerbside::RG_RotateAround& cam, kb::Vec2 from, kb::Vec2 to) {
        auto& input = rt.get<kb::Input>();
        input.setMousePosition(from);
        frames(1);
        cam.OnPointerDown();
        input.setMousePosition(to);
        frames(1);
        cam.OnDrag();
        cam.OnPointerUp();
    }
};

TEST_F(RG_RotateAroundTest, TheDragAreaIsTheRightHalfAboveTheBottomBar) {
    auto& cam = camera();
    const auto& a = cam.isInMotionStartingArea;
    EXPECT_EQ(a.x, 640.f);
    EXPECT_EQ(a.y, 120.f);
    EXPECT_EQ(a.width, 540.f);
    EXPECT_EQ(a.height, 620.f);
    // The left and bottom edges belong to the area and the right edge does not: x runs from 640 up
    // to, but not including, 640 + 540 = 1180.
    EXPECT_TRUE(a.contains({640, 120}));
    EXPECT_FALSE(a.contains({1180, 300}));
    EXPECT_FALSE(a.contains({639, 300}));
}

TEST_F(RG_RotateAroundTest, AShortReleaseEndsTheDragAtOnceAndALongOneAfterTheTimerCounts) {
    auto& cam = camera();
    // One short axis is enough to end the drag at once, however far the other one moved.
    drag(cam, {800, 300}, {804, 350});  // 4 and 50 pixels
    EXPECT_FALSE(kerbside::RG_RotateAround::isDrag);
    EXPECT_FALSE(cam.isInvoking("StartCounting"));

    drag(cam, {800, 300}, {805, 305});  // 5 and 5 pixels
    EXPECT_TRUE(kerbside::RG_RotateAround::isDrag);
    EXPECT_TRUE(cam.isInvoking("StartCounting"));
    EXPECT_FALSE(kerbside::RG_RotateAround::isMousePressed);
    // One tick of the 0.02 s timer counts one 60 fps frame (> 0.01 s).
    for (int i = 0; i < 60 && kerbside::RG_RotateAround::isDrag; ++i) frames(1);
    // The loop above gives up after 60 frames, so a timer that never ends the drag fails here
    // instead of hanging the test.
    EXPECT_FALSE(kerbside::RG_RotateAround::isDrag);
    EXPECT_GT(cam.counter, 0.01f);
}

TEST_F(RG_RotateAroundTest, ADragOutsideTheAreaDoesNotTurnAndTheIdleOrbitGoesOn) {
    auto& cam = camera();
    drag(cam, {100, 300}, {200, 400});
    EXPECT_FALSE(kerbside::RG_RotateAround::isDrag);
    const float before = cam.x;
    seconds(1.0);
    EXPECT_NEAR(cam.x - before, cam.rotationSpeed * cam.xSpeed * 0.02f, 0.05f);
    // The distance from the origin equals the orbit radius because the bus was never moved from
    // there.
    EXPECT_NEAR(glm::length(cam.transform().position()), 10.f, 1e-3f);
}

TEST_F(RG_RotateAroundTest, ClampAngleWrapsOnceThenClamps) {
    // Worked through: -370 + 360 = -10 and 370 - 360 = 10 are then within the limits, while 100
    // needs no wrap and is cut to 40.
    struct Case { float angle, min, max, expected; } cases[] = {
        {-370, -90, 90, -10}, {370, -90, 90, 10}, {100, 0, 40, 40}, {-5, 0, 40, 0}, {20, 0, 40, 20}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(kerbside::RG_RotateAround::ClampAngle(c.angle, c.min, c.max), c.expected);
}

}  // namespace
