// Hook order of components: create/enable at once or after the builder,
// start before the first update (also for late activation), disable and
// destroy at the end of the frame.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "tests/support/Recorder.h"
#include "tests/support/RuntimeFixture.h"

using ::testing::ElementsAre;
using kbtest::Journal;
using kbtest::Recorder;

namespace {

// Small components whose hooks add a component, throw or note their own calls, next to the
// Recorder, which writes its hooks to the fixture's journal. Most tests change an object's state,
// run a few frames and compare the whole journal, so a missing, extra or misplaced hook fails.
// Tests that count fixed updates advance one frame of exactly one fixed step instead.
struct Spawner : kb::Component {
    KB_COMPONENT(Spawner)
public:
    // Has to be set before the first frame, since onUpdate dereferences it unchecked.
    Journal* journal = nullptr;
    // Both the result the test reads and the guard that keeps later updates from adding another
    // recorder.
    Recorder* made = nullptr;

protected:
    void onUpdate() override {
        if (!made) made = &gameObject().addComponent<Recorder>(*journal, "late");
    }
};

struct Thrower : kb::Component {
    KB_COMPONENT(Thrower)
protected:
    // Throws in every frame, so a runtime that let one exception through would not finish the
    // test's frames.
    void onUpdate() override { throw std::runtime_error("boom"); }
};

/// A component with no per-frame hook, and a subclass that adds two: the
/// subclass runs under its own name and gets its own hooks called.
struct Sign : kb::Component {
    KB_COMPONENT(Sign)
public:
    // The subclass's update hooks use this unchecked, so it must be set before the first frame.
    std::vector<std::string>* calls = nullptr;
};

struct BlinkingSign : Sign {
    KB_COMPONENT(BlinkingSign)
protected:
    void onUpdate() override { calls->push_back("update"); }
    void onFixedUpdate() override { calls->push_back("fixed"); }
    // Runs inside addComponent, before the test can set calls, so it must not touch that pointer.
    void onCreate() override { throw std::runtime_error("no bulb"); }
};

/// Only feeds drawing: its update and late update wait while nothing draws.
struct Shimmer : kb::Component {
    KB_COMPONENT(Shimmer)
    KB_DRAWING_ONLY
public:
    std::vector<std::string>* calls = nullptr;

protected:
    // Start is not a drawing hook: it runs in the first frame even while nothing draws.
    void onStart() override { calls->push_back("start"); }
    void onUpdate() override { calls->push_back("update"); }
    void onLateUpdate() override { calls->push_back("late"); }
    void onFixedUpdate() override { calls->push_back("fixed"); }
};

class Lifecycle : public kbtest::RuntimeFixture {};

TEST_F(Lifecycle, DrawingOnlyHooksWaitWhileNothingDrawsAndTheRestRuns) {
    std::vector<std::string> shimmer, sign;
    auto& go = rt.createObject("Puddle");
    go.addComponent<Shimmer>().calls = &shimmer;
    go.addComponent<BlinkingSign>().calls = &sign;
    EXPECT_TRUE(rt.presenting()) << "a runtime presents unless told";
    // The mask names the per-frame hooks that are overridden plus the drawing-only flag; onStart
    // is overridden too but has no bit in it.
    EXPECT_EQ(go.getComponent<Shimmer>()->hookMask(), kb::Component::kUpdateHook | kb::Component::kLateUpdateHook |
                                                          kb::Component::kFixedUpdateHook |
                                                          kb::Component::kDrawingOnlyHooks);
    EXPECT_EQ(go.getComponent<BlinkingSign>()->hookMask() & kb::Component::kDrawingOnlyHooks, 0u);

    rt.setPresenting(false);
    // A frame as long as one fixed step gives exactly one fixed update.
    rt.advanceFrame(kb::Time::kFixedDeltaTime);
    EXPECT_EQ(shimmer, (std::vector<std::string>{"start", "fixed"}));
    // This component lacks the drawing-only flag, so its update runs in the same frame in which
    // the shimmer's is held back.
    EXPECT_EQ(sign, (std::vector<std::string>{"fixed", "update"}));

    rt.setPresenting(true);  // drawing again: the next frame has them all
    // Only the second frame is compared; start must not appear again in it.
    shimmer.clear();
    rt.advanceFrame(kb::Time::kFixedDeltaTime);
    EXPECT_EQ(shimmer, (std::vector<std::string>{"fixed", "update", "late"}));
}

TEST_F(Lifecycle, ASubclassRunsUnderItsOwnNameAndHooks) {
    kb::LogCapture log;
    std::vector<std::string> calls;
    auto& go = rt.createObject("Shop");
    go.addComponent<Sign>().calls = &calls;
    // Held through the base class, so the name and the mask below have to come from the object's
    // real type.
    kb::Component& blinking = go.addComponent<BlinkingSign>();
    static_cast<BlinkingSign&>(blinking).calls = &calls;
    EXPECT_EQ(blinking.typeName(), "BlinkingSign");
    // BlinkingSign is a Sign as well, but the plain one was added first and is the one found.
    EXPECT_EQ(go.getComponent<Sign>()->hookMask(), 0u);
    EXPECT_EQ(blinking.hookMask(), kb::Component::kUpdateHook | kb::Component::kFixedUpdateHook);
    EXPECT_TRUE(log.contains("exception in BlinkingSign.onCreate: no bulb", kb::LogLevel::Error));
    rt.advanceFrame(kb::Time::kFixedDeltaTime);
    // The failed onCreate did not take the component out of the frame. The plain Sign shares the
    // same vector and adds nothing to it.
    EXPECT_EQ(calls, (std::vector<std::string>{"fixed", "update"}));
}

TEST_F(Lifecycle, HooksRunInOrderAcrossTheFrame) {
    auto& obj = rt.createObject("A");
    auto& rec = obj.addComponent<Recorder>(journal, "a");
    // Turns on the update and late lines. Tests that leave it off read the updates counter and get
    // a shorter journal.
    rec.recordUpdates = true;
    EXPECT_THAT(journal, ElementsAre("a:create", "a:enable"));
    frames(1);
    rt.destroy(obj);
    EXPECT_THAT(journal, ElementsAre("a:create", "a:enable", "a:start", "a:update", "a:late"));
    frames(1);  // destruction happens at the end of this frame, after its updates
    EXPECT_THAT(journal, ElementsAre("a:create", "a:enable", "a:start", "a:update", "a:late", "a:update", "a:late",
                                     "a:disable", "a:destroy"));
}

TEST_F(Lifecycle, BuilderDefersCreateUntilEveryComponentIsAdded) {
    {
        // Creation is held back while this scope lives, so the inner block has to close before the
        // journal is checked.
        kb::Runtime::BuildScope scope(rt);
        auto& obj = rt.createObject("A");
        obj.addComponent<Recorder>(journal, "first");
        obj.addComponent<Recorder>(journal, "second");
        EXPECT_TRUE(journal.empty());
    }
    // Each component gets create and enable together before the next one gets its create.
    EXPECT_THAT(journal, ElementsAre("first:create", "first:enable", "second:create", "second:enable"));
}

TEST_F(Lifecycle, StartRunsOnceBeforeFirstUpdateEvenWhenActivatedLate) {
    auto& obj = rt.createObject("A");
    obj.setActive(false);
    auto& rec = obj.addComponent<Recorder>(journal, "a");
    frames(3);
    EXPECT_TRUE(journal.empty()) << "an inactive object is not created";
    EXPECT_EQ(rec.updates, 0);

    obj.setActive(true);
    EXPECT_THAT(journal, ElementsAre("a:create", "a:enable"));
    frames(1);
    // Activation itself brings create and enable; start waits for the next frame and comes before
    // that frame's update.
    EXPECT_THAT(journal, ElementsAre("a:create", "a:enable", "a:start"));
    EXPECT_EQ(rec.updates, 1);

    // Off and on again between two frames gives one disable and one enable, but no second create
    // or start.
    obj.setActive(false);
    obj.setActive(true);
    frames(1);
    EXPECT_THAT(journal, ElementsAre("a:create", "a:enable", "a:start", "a:disable", "a:enable"));
    EXPECT_EQ(rec.updates, 2);
}

TEST_F(Lifecycle, DisabledComponentGetsNoStartOrUpdateUntilEnabled) {
    auto& obj = rt.createObject("A");
    auto& rec = obj.addComponent<Recorder>(journal, "a");
    // Create and enable already ran when the component was added, so disabling holds back only
    // start and the updates.
    rec.setEnabled(false);
    frames(2);
    EXPECT_EQ(rec.updates, 0);
    EXPECT_THAT(journal, ElementsAre("a:create", "a:enable", "a:disable"));
    rec.setEnabled(true);
    frames(1);
    EXPECT_THAT(journal, ElementsAre("a:create", "a:enable", "a:disable", "a:enable", "a:start"));
    EXPECT_EQ(rec.updates, 1);
}

TEST_F(Lifecycle, ParentActivationReachesChildren) {
    auto& parent = rt.createObject("P");
    auto& child = rt.createObject("C", &parent.transform());
    child.addComponent<Recorder>(journal, "c");
    parent.setActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    // The parent is already off, so clearing the child's own flag writes nothing to the journal.
    child.setActive(false);
    parent.setActive(true);
    EXPECT_FALSE(child.activeInHierarchy()) << "the child's own flag still holds it off";
    child.setActive(true);
    // Only real changes of the combined state appear: one disable when the parent went off, and
    // one enable once both flags were on again.
    EXPECT_THAT(journal, ElementsAre("c:create", "c:enable", "c:disable", "c:enable"));

    // Moving under an inactive parent deactivates.
    auto& off = rt.createObject("Off");
    off.setActive(false);
    child.transform().setParent(&off.transform());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(journal.back(), "c:disable");
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    auto& obj = rt.createObject("A");
    auto& spawner = obj.addComponent<Spawner>();
    spawner.journal = &journal;
    frames(1);
    ASSERT_NE(spawner.made, nullptr);
    // The new recorder was created in the middle of the frame but gets no update in it.
    EXPECT_EQ(spawner.made->updates, 0);
    frames(1);
    EXPECT_THAT(journal, ElementsAre("late:create", "late:enable", "late:start"));
    EXPECT_EQ(spawner.made->updates, 1);
}

TEST_F(Lifecycle, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    kb::LogCapture log;
    // The throwing object is made first, and the recorder on the second object must still get both
    // of its updates.
    rt.createObject("T").addComponent<Thrower>();
    auto& rec = rt.createObject("R").addComponent<Recorder>(journal, "r");
    frames(2);
    EXPECT_TRUE(log.contains("exception in Thrower.onUpdate: boom", kb::LogLevel::Error));
    EXPECT_EQ(rec.updates, 2);
}

}  // namespace
