// Input as components see it frame by frame: edges that last one frame,
// keyboard axes, mouse deltas, touches and the back key.

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "tests/support/RuntimeFixture.h"

using namespace kb;

namespace {

/// Records in onUpdate what a game component would read of a key.
class KeyWatcher : public Component {
    KB_COMPONENT(KeyWatcher)
public:
    explicit KeyWatcher(Key k) : key(k) {}
    Key key;
    std::vector<std::string> seen;  // one entry per frame: "D" down, "H" held, "U" up
protected:
    void onUpdate() override {
        Input& in = runtime().get<Input>();
        std::string s;
        // The letters are added in a fixed order, so a frame's state has one spelling: "DH" for a
        // fresh press, "DU" for a key pressed and released between two frames.
        if (in.getKeyDown(key)) s += "D";
        if (in.getKey(key)) s += "H";
        if (in.getKeyUp(key)) s += "U";
        // Quiet frames add an empty string too, which keeps the index in the list equal to the
        // number of the frame.
        seen.push_back(s);
    }
};

/// Presses a key from inside its own update, as an autoplay driver might.
class MidFramePresser : public Component {
    KB_COMPONENT(MidFramePresser)
public:
    bool armed = false;
protected:
    void onUpdate() override {
        if (!armed) return;
        // Disarmed before pressing, so each arming gives a single press.
        armed = false;
        runtime().get<Input>().pressKey(Key::Space);
    }
};

}  // namespace

class InputFrames : public kbtest::RuntimeFixture {
protected:
    // The base fixture owns rt and is constructed first, so the runtime exists when this reference
    // is bound.
    Input& input = rt.get<Input>();
};

TEST_F(InputFrames, KeyEdgesLastExactlyOneFrame) {
    auto& watcher = rt.createObject("W").addComponent<KeyWatcher>(Key::Enter);
    frames(1);
    input.pressKey(Key::Enter);
    frames(3);
    input.releaseKey(Key::Enter);
    frames(2);
    input.pressKey(Key::Enter);  // tapped between two frames
    input.releaseKey(Key::Enter);
    frames(2);
    // Eight frames: one idle, three with the key held, two after the release, two after the tap.
    // The tap shows both edges in one frame but never "H", since the key is already up when the
    // frame runs.
    const std::vector<std::string> expected = {"", "DH", "H", "H", "U", "", "DU", ""};
    EXPECT_EQ(watcher.seen, expected);
}

TEST_F(InputFrames, PressMadeDuringAFrameIsSeenByEveryoneOnTheNextOne) {
    auto& presser = rt.createObject("P").addComponent<MidFramePresser>();
    // Being updated after the presser, the watcher could see the press within the same frame if it
    // took effect at once. The empty second entry shows that it waits for the next frame.
    auto& watcher = rt.createObject("W").addComponent<KeyWatcher>(Key::Space);  // updates after the presser
    frames(1);
    presser.armed = true;
    frames(3);
    const std::vector<std::string> expected = {"", "", "DH", "H"};
    EXPECT_EQ(watcher.seen, expected);
}

TEST_F(InputFrames, MouseButtonsHaveEdgesAndOutOfRangeButtonsReadFalse) {
    input.setMouseButton(1, true);
    // Set between frames, the edge can be read straight away and lasts until the next frame has
    // run.
    EXPECT_TRUE(input.getMouseButtonDown(1));
    EXPECT_TRUE(input.anyKeyDown());
    frames(1);
    EXPECT_FALSE(input.getMouseButtonDown(1));
    EXPECT_TRUE(input.getMouseButton(1));
    input.setMouseButton(1, false);
    EXPECT_TRUE(input.getMouseButtonUp(1));
    frames(1);
    EXPECT_FALSE(input.getMouseButtonUp(1));
    // A button number outside the range is ignored when set and reads false, and it must not count
    // towards anyKey either.
    input.setMouseButton(7, true);
    EXPECT_FALSE(input.getMouseButton(7));
    EXPECT_FALSE(input.getMouseButton(-1));
    EXPECT_FALSE(input.anyKey());
}

TEST_F(InputFrames, KeyboardAxesFollowTheirKeys) {
    struct Case {
        const char* axis;
        Key key;
        float raw;
    };
    const Case cases[] = {
        {"Horizontal", Key::D, 1},  {"Horizontal", Key::Right, 1}, {"Horizontal", Key::A, -1},
        {"Horizontal", Key::Left, -1}, {"Vertical", Key::W, 1},    {"Vertical", Key::Up, 1},
        {"Vertical", Key::S, -1},   {"Vertical", Key::Down, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.axis) + " " + std::string(keyName(c.key)));
        input.pressKey(c.key);
        EXPECT_EQ(input.getAxisRaw(c.axis), c.raw);
        frames(10);  // 1/6 s at 3 units per second
        EXPECT_NEAR(input.getAxis(c.axis), 0.5f * c.raw, 1e-4f);
        // Forty frames at 3 units per second would come to 2, so this checks that the axis stops
        // at exactly 1.
        frames(30);
        EXPECT_EQ(input.getAxis(c.axis), c.raw);
        input.releaseKey(c.key);
        EXPECT_EQ(input.getAxisRaw(c.axis), 0.f);
        // 5/60 s at 3 units per second takes 0.25 off the full value.
        frames(5);
        EXPECT_NEAR(input.getAxis(c.axis), 0.75f * c.raw, 1e-4f);  // eases back
        // More than enough to come to rest at exactly 0, which also gives the next case a clean
        // start on the same axis.
        frames(30);
        EXPECT_EQ(input.getAxis(c.axis), 0.f);
    }
}

TEST_F(InputFrames, ReversingSnapsThroughZeroAndOppositeKeysCancel) {
    input.pressKey(Key::D);
    frames(30);
    ASSERT_EQ(input.getAxis("Horizontal"), 1.f);
    input.releaseKey(Key::D);
    input.pressKey(Key::A);
    frames(1);
    // The axis drops from 1 to 0 on the reversal and then moves one frame's step, 3/60 = 0.05, the
    // other way. Without the snap it would still read 0.95.
    EXPECT_NEAR(input.getAxis("Horizontal"), -0.05f, 1e-4f);
    // A is still held, so its -1 and the +1 of Right add up to 0.
    input.pressKey(Key::Right);
    EXPECT_EQ(input.getAxisRaw("Horizontal"), 0.f);
}

TEST_F(InputFrames, AxesIgnoreTheTimeScale) {
    rt.time().setTimeScale(0.00001);  // the mission dialog: menus still steer
    input.pressKey(Key::W);
    frames(10);
    // The same half way in ten frames as at normal speed; scaled time would have moved the axis by
    // only 0.000005.
    EXPECT_NEAR(input.getAxis("Vertical"), 0.5f, 1e-4f);
}

TEST_F(InputFrames, OverrideWinsUntilClearedAndKeyboardAxesAreClamped) {
    input.pressKey(Key::D);
    // Beats the held D, which alone would give +1, and is clamped from -3 to -1.
    input.setAxisOverride("Horizontal", -3.f);
    EXPECT_EQ(input.getAxis("Horizontal"), -1.f);
    EXPECT_EQ(input.getAxisRaw("Horizontal"), -1.f);
    input.setAxisOverride("Mouse X", 4.5f);  // deltas are not clamped
    EXPECT_EQ(input.getAxis("Mouse X"), 4.5f);
    input.clearAxisOverride("Horizontal");
    // D was held all along, so its value returns as soon as the override is gone.
    EXPECT_EQ(input.getAxisRaw("Horizontal"), 1.f);

    LogCapture log;
    input.setAxisOverride("Jump", 1.f);
    input.setAxisOverride("Vertical", std::nanf(""));
    EXPECT_TRUE(log.contains("unknown input axis \"Jump\"", LogLevel::Error));
    EXPECT_TRUE(log.contains("non-finite", LogLevel::Error));
    // The rejected value leaves no override behind, and no key drives this axis, so it reads 0.
    EXPECT_EQ(input.getAxis("Vertical"), 0.f);
}

TEST_F(InputFrames, MouseAxesReportThisFramesMovement) {
    input.setMousePosition({400, 300});  // the first report is where it is, not a movement
    frames(1);
    EXPECT_EQ(input.getAxis("Mouse X"), 0.f);
    input.setMousePosition({450, 280});
    // Reports within a frame add up: 60 to the right and 30 down in all, which the axes give at a
    // tenth, as 6 and -3. The scroll of 2 is scaled the same way.
    input.setMousePosition({460, 270});
    input.addScroll({0, 2});
    EXPECT_NEAR(input.getAxis("Mouse X"), 6.f, 1e-5f);
    EXPECT_NEAR(input.getAxisRaw("Mouse Y"), -3.f, 1e-5f);
    EXPECT_NEAR(input.getAxis("Mouse ScrollWheel"), 0.2f, 1e-6f);
    EXPECT_EQ(input.mousePosition(), Vec2(460, 270));
    frames(1);
    EXPECT_EQ(input.getAxis("Mouse X"), 0.f);
    EXPECT_EQ(input.getAxis("Mouse ScrollWheel"), 0.f);
    // Only the movement is cleared with the frame; the position stays.
    EXPECT_EQ(input.mousePosition(), Vec2(460, 270));
}

TEST_F(InputFrames, UnknownAxisReadsZeroAndIsReportedOncePerName) {
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(input.getAxis("Steer"), 0.f);
        EXPECT_EQ(input.getAxisRaw("Steer"), 0.f);
        EXPECT_EQ(input.getAxis("horizontal"), 0.f);  // names are exact
        frames(1);
    }
    // Six reads through two different functions, yet one line: both share the record of names
    // already reported.
    EXPECT_EQ(log.count("unknown input axis \"Steer\""), 1);
    EXPECT_EQ(log.count("unknown input axis \"horizontal\""), 1);
}

TEST_F(InputFrames, TouchesGoThroughTheirPhasesAndTheFirstActsAsTheMouse) {
    // 4 is the finger's id, while getTouch takes an index into the current touches.
    input.beginTouch(4, {100, 100});
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(input.getMouseButtonDown(0));
    EXPECT_EQ(input.mousePosition(), Vec2(100, 100));
    frames(1);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Stationary);
    input.beginTouch(9, {500, 500});  // a second finger does not move the mouse
    input.moveTouch(4, {130, 90});
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.getTouch(0).deltaPosition, Vec2(30, -10));
    EXPECT_NEAR(input.getAxis("Mouse X"), 3.f, 1e-5f);
    EXPECT_EQ(input.touchCount(), 2);
    frames(1);
    EXPECT_EQ(input.getTouch(0).deltaPosition, Vec2(0, 0));
    input.endTouch(4);
    // An ended touch stays readable at its index until the next frame, so that its last phase can
    // be seen.
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(input.getMouseButtonUp(0));
    frames(1);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).fingerId, 9);
    // Finger 9 moves up to index 0 but does not take over as the mouse.
    EXPECT_FALSE(input.getMouseButton(0));
}

TEST_F(InputFrames, StrayTouchReportsAreLoggedAndHarmless) {
    LogCapture log;
    input.moveTouch(2, {1, 1});
    input.endTouch(2);
    Touch none = input.getTouch(5);
    EXPECT_EQ(input.touchCount(), 0);
    // An index out of range gives a touch that already counts as ended, so a caller acting on the
    // phase starts nothing.
    EXPECT_EQ(none.phase, TouchPhase::Ended);
    EXPECT_TRUE(log.contains("touch index 5 out of range", LogLevel::Error));
    // The stray move and the stray end are logged one line each.
    EXPECT_EQ(log.count("without beginning"), 2);
}

TEST_F(InputFrames, TypedTextAndTheBackKeyLastOneFrame) {
    input.typeText("N\xC3\xBC");
    input.typeText("1");
    input.pressKey(Key::Escape);
    // The literal is split because a hex escape takes in every hex digit that follows; joined, the
    // "1" would become part of it.
    EXPECT_EQ(input.inputString(), "N\xC3\xBC" "1");
    EXPECT_TRUE(input.backKeyDown());
    frames(1);
    EXPECT_EQ(input.inputString(), "");
    EXPECT_FALSE(input.backKeyDown());
    // The back key is an edge, while Escape itself stays held until it is released.
    EXPECT_TRUE(input.getKey(Key::Escape));
}

TEST_F(InputFrames, ReleaseAllLetsGoOfEverything) {
    input.pressKey(Key::W);
    input.setMouseButton(0, true);
    input.beginTouch(1, {5, 5});
    frames(1);
    input.releaseAll();
    // Letting go this way still gives the up edge, so code waiting for a release is not left
    // hanging.
    EXPECT_TRUE(input.getKeyUp(Key::W));
    EXPECT_FALSE(input.anyKey());
    frames(1);
    EXPECT_EQ(input.touchCount(), 0);
}

TEST(KeyNames, RoundTripAndUnknownNames) {
    // Bounded by Key::Count, so a key added before it is covered without touching this test.
    for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
        Key k = static_cast<Key>(i);
        EXPECT_EQ(keyFromName(keyName(k)), k) << keyName(k);
    }
    EXPECT_EQ(keyFromName("space"), Key::Space);
    EXPECT_EQ(keyFromName("Hyper"), Key::None);
}
