// Rotation tweens: eased arrival, ping-pong back and forth for ever, the short
// way round, game time versus real time, and killing.

#include <gtest/gtest.h>

#include "platform/animation/Easing.h"
#include "platform/animation/Tween.h"
#include "platform/core/GameObject.h"
#include "tests/support/RuntimeFixture.h"

namespace {

class TweenFixture : public kbtest::RuntimeFixture {
protected:
    kb::GameObject& obj = rt.createObject("Sign");
    float z() const { return obj.transform().localEulerAngles().z; }
};

TEST(Easing, EveryCurveRunsFromZeroToOneAndInOutCurvesAreSymmetric) {
    using kb::Ease;
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InSine, Ease::OutSine,
                   Ease::InOutSine, Ease::InCubic, Ease::OutCubic, Ease::InOutCubic}) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_NEAR(kb::applyEase(e, 0.f), 0.f, 1e-6);
        EXPECT_NEAR(kb::applyEase(e, 1.f), 1.f, 1e-6);
        EXPECT_NEAR(kb::applyEase(e, 2.f), 1.f, 1e-6) << "progress is clamped";
        float prev = 0.f;
        for (int i = 1; i <= 20; ++i) {
            const float v = kb::applyEase(e, i / 20.f);
            // The small slack absorbs float rounding, which could otherwise look like a step back.
            EXPECT_GE(v, prev - 1e-6f) << "never runs backwards";
            prev = v;
        }
    }
    for (Ease e : {Ease::InOutQuad, Ease::InOutSine, Ease::InOutCubic}) {
        EXPECT_NEAR(kb::applyEase(e, 0.5f), 0.5f, 1e-6);
        // Symmetry means that the value at t equals 1 minus the value at 1 - t, here with t = 0.2.
        EXPECT_NEAR(kb::applyEase(e, 0.2f), 1.f - kb::applyEase(e, 0.8f), 1e-6);
    }
    // The first half of the cubic curve is 4t³, and 4 x 0.25³ = 0.0625.
    EXPECT_NEAR(kb::applyEase(Ease::InOutCubic, 0.25f), 0.0625f, 1e-6);
    // This curve is 1 - (1 - t)², so halfway in time it has reached 1 - 0.25 = 0.75.
    EXPECT_NEAR(kb::applyEase(Ease::OutQuad, 0.5f), 0.75f, 1e-6);
}

TEST_F(TweenFixture, PingPongGoesThereAndBackForEver) {
    auto t = kb::Tween::rotateTo(obj, {0, 0, 30}, 1.0, kb::Ease::InOutCubic, kb::TweenLoop::PingPong);
    frames(1);  // starts on its first frame
    // One frame has already been run and counts toward the tween, so it is subtracted to land on
    // exactly 0.5 s.
    seconds(0.5 - 1.0 / 60);
    EXPECT_NEAR(z(), 15.f, 0.01f) << "halfway in time is halfway in angle for an in-out curve";
    seconds(0.5);
    EXPECT_NEAR(z(), 30.f, 0.01f);
    seconds(1.0);
    EXPECT_NEAR(z(), 0.f, 0.01f) << "and back to the start";
    // A full trip there and back takes 2 s. Ten seconds are five whole trips, so the angle must be
    // back at the start.
    seconds(10.0);
    // The handle itself turns false once the component is removed, so it is tested before it is
    // used.
    EXPECT_TRUE(t && t->isRunning()) << "ping-pong never ends by itself";
    EXPECT_NEAR(z(), 0.f, 0.01f);
}

TEST_F(TweenFixture, OnceArrivesCallsBackAndRemovesItself) {
    obj.transform().setLocalEulerAngles({0, 350, 0});
    int done = 0;
    auto t = kb::Tween::rotateTo(obj, {0, 10, 0}, 0.5, kb::Ease::Linear);
    t->onComplete = [&] { ++done; };
    frames(1);  // the first frame moves too
    seconds(0.25 - 1.0 / 60);
    // The short way is 20 degrees. Half the time gives 10 of them, and 350 + 10 is 360, read as 0.
    EXPECT_NEAR(obj.transform().localEulerAngles().y, 0.f, 0.01f) << "350 to 10 goes the short way, through 0";
    // This brings the total to 0.55 s, a little past the end, so that completion and removal have
    // both happened.
    seconds(0.3);
    EXPECT_NEAR(obj.transform().localEulerAngles().y, 10.f, 0.01f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(t) << "a finished tween removes its component";
}

TEST_F(TweenFixture, RunsOnGameTimeUnlessToldOtherwise) {
    rt.time().setTimeScale(0.f);
    auto game = kb::Tween::rotateTo(obj, {0, 0, 90}, 1.0, kb::Ease::Linear, kb::TweenLoop::PingPong);
    auto& other = rt.createObject("Spinner");
    auto real = kb::Tween::rotateTo(other, {0, 0, 90}, 1.0, kb::Ease::Linear, kb::TweenLoop::PingPong);
    // Set before the first frame, so the second tween runs on real time from its start. With game
    // time stopped it still reaches half of 90 degrees, while the first stays at 0.
    real->ignoreTimeScale = true;
    frames(1);
    seconds(0.5 - 1.0 / 60);
    EXPECT_NEAR(z(), 0.f, 1e-4f);
    EXPECT_NEAR(other.transform().localEulerAngles().z, 45.f, 0.01f);
}

TEST_F(TweenFixture, KillStopsWhereItIs) {
    auto t = kb::Tween::rotateTo(obj, {0, 0, 60}, 1.0, kb::Ease::Linear, kb::TweenLoop::PingPong);
    frames(1);
    seconds(0.5);
    const float at = z();
    kb::Tween::killAll(obj);
    // The handle can still be used right after the kill, since removal comes later; half a second
    // on, it is false.
    EXPECT_FALSE(t->isRunning());
    seconds(0.5);
    EXPECT_FLOAT_EQ(z(), at);
    EXPECT_FALSE(t) << "killed tweens are removed";
    EXPECT_EQ(obj.getComponent<kb::Tween>(), nullptr);
}

}  // namespace
