// The animator's state machine: transitions on bool, float, int and trigger
// parameters, "any state" transitions, exit times, speed and the enabled flag,
// poses and events of states, and the error lines of unknown names.

#include <gtest/gtest.h>

#include <memory>

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "tests/support/Recorder.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using kb::Animator;
using kb::AnimatorController;

/// A worker: idles, walks while "walk", works while "work"; "Hit" from any state.
std::shared_ptr<AnimatorController> workerController() {
    auto c = std::make_shared<AnimatorController>("Worker");
    // "Mood" starts at 5 and no transition here reads it; the same goes for "Speed".
    c->addBool("walk").addBool("work").addFloat("Speed").addInt("Mood", 5).addTrigger("Hit");
    c->addState("Idle", 1.f, true);
    c->addState("Walk", 1.f, true);
    c->addState("Working On Device", 2.f, true);
    c->addState("Hurt", 0.5f, false);
    c->addTransition("Idle", "Walk").ifTrue("walk");
    c->addTransition("Walk", "Idle").ifFalse("walk");
    c->addTransition("Idle", "Working On Device").ifTrue("work");
    c->addTransition("Working On Device", "Idle").ifFalse("work");
    c->addTransition(AnimatorController::kAnyStateName, "Hurt").trigger("Hit");
    // The exit time is a fraction of the state's length: 1.0 of 0.5 s is 30 frames at 60 a second.
    // No parameter is involved, so Hurt always leads back to Idle.
    c->addTransition("Hurt", "Idle").exitTime(1.f);
    return c;
}

class AnimatorFixture : public kbtest::RuntimeFixture {
protected:
    Animator& make(std::shared_ptr<const AnimatorController> c) {
        return rt.createObject("Worker").addComponent<Animator>(std::move(c));
    }
};

TEST_F(AnimatorFixture, BoolParametersDriveTransitionsAndTheStateNameIsReadable) {
    auto& a = make(workerController());
    EXPECT_EQ(a.currentStateName(), "Idle");
    a.setBool("walk", true);
    EXPECT_EQ(a.currentStateName(), "Idle") << "transitions are taken when the animator steps";
    frames(1);
    EXPECT_EQ(a.currentStateName(), "Walk");
    EXPECT_TRUE(a.getBool("walk"));
    // This value stays set while Walk cannot use it. It takes effect two steps later, once the
    // animator has passed through Idle.
    a.setBool("work", true);
    frames(1);
    EXPECT_EQ(a.currentStateName(), "Walk") << "Walk has no transition on work";
    a.setBool("walk", false);
    frames(1);
    EXPECT_EQ(a.currentStateName(), "Idle") << "one transition per step";
    frames(1);
    EXPECT_TRUE(a.isInState("Working On Device"));
}

TEST_F(AnimatorFixture, TriggersFromAnyStateAreUsedUpByTheirTransition) {
    auto& a = make(workerController());
    a.setBool("walk", true);
    frames(1);
    a.setTrigger("Hit");
    frames(1);
    EXPECT_EQ(a.currentStateName(), "Hurt");
    frames(1);
    EXPECT_EQ(a.currentStateName(), "Hurt") << "the trigger was used up, so no re-entry";
    // The step that enters a state adds no time to it. After the second step one frame has passed,
    // 1/60 s of 0.5 s, or about 0.033.
    EXPECT_NEAR(a.normalizedTime(), (1.0 / 60) / 0.5, 1e-9);

    // Hurt leaves at its exit time (0.5 s, 30 frames), back to Idle, then on to Walk.
    frames(28);
    // 29 frames of state time make 29/30 of the length, just under the exit time. The next frame
    // completes it.
    EXPECT_EQ(a.currentStateName(), "Hurt");
    frames(1);
    EXPECT_EQ(a.currentStateName(), "Idle");
    frames(1);
    // "walk" has been true all along, so Idle lasts a single step before the animator moves on.
    EXPECT_EQ(a.currentStateName(), "Walk");

    // Set and reset happen with no step in between, so no transition gets to see the trigger.
    a.setTrigger("Hit");
    a.resetTrigger("Hit");
    frames(2);
    EXPECT_EQ(a.currentStateName(), "Walk") << "a reset trigger fires nothing";
}

TEST_F(AnimatorFixture, TriggerWaitsUntilATransitionCanUseIt) {
    auto c = std::make_shared<AnimatorController>("Door");
    c->addTrigger("Open");
    c->addState("Closed");
    c->addState("Opening");
    c->addState("Open", 1.f, true);
    // Closed leaves halfway through its length, and the checks at 0.25 s and 0.55 s lie on either
    // side of that point.
    c->addTransition("Closed", "Opening").exitTime(0.5f);
    c->addTransition("Opening", "Open").trigger("Open");
    auto& a = make(c);
    a.setTrigger("Open");  // set while Closed, which cannot use it
    seconds(0.25);
    EXPECT_EQ(a.currentStateName(), "Closed");
    seconds(0.3);
    EXPECT_EQ(a.currentStateName(), "Open") << "Closed -> Opening at its exit time, then the kept trigger";
}

// `moves` tells whether the animator must leave state A. `set` is a plain function pointer, so the
// lambdas in the table cannot capture anything.
struct ConditionCase {
    const char* name;
    void (*set)(Animator&);
    bool moves;
};

class AnimatorConditions : public AnimatorFixture, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(AnimatorConditions, NumericConditions) {
    auto c = std::make_shared<AnimatorController>("Numbers");
    c->addFloat("Speed").addInt("Gear", 1);
    c->addState("A");
    c->addState("Fast");
    c->addState("Slow");
    c->addState("Reverse");
    c->addState("NotFirst");
    c->addTransition("A", "Fast").greater("Speed", 10.f);
    c->addTransition("A", "Slow").less("Speed", -1.f);
    c->addTransition("A", "Reverse").equals("Gear", -1);
    // Both conditions must hold. Gear 2 is not 1 but is not above 2 either, so the animator stays;
    // gear 3 meets both.
    c->addTransition("A", "NotFirst").notEqual("Gear", 1).greater("Gear", 2);
    auto& a = make(c);
    GetParam().set(a);
    frames(1);
    // Just leaving A is checked, not which state was reached; the message prints that state to
    // help with a failure.
    EXPECT_EQ(a.currentStateName() != "A", GetParam().moves) << GetParam().name << " -> " << a.currentStateName();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorConditions,
    ::testing::Values(ConditionCase{"speed 10 is not above 10", [](Animator& a) { a.setFloat("Speed", 10.f); }, false},
                      ConditionCase{"speed 10.5", [](Animator& a) { a.setFloat("Speed", 10.5f); }, true},
                      ConditionCase{"speed -2", [](Animator& a) { a.setFloat("Speed", -2.f); }, true},
                      ConditionCase{"gear -1", [](Animator& a) { a.setInteger("Gear", -1); }, true},
                      ConditionCase{"gear 2: not 1 but not above 2", [](Animator& a) { a.setInteger("Gear", 2); }, false},
                      ConditionCase{"gear 3", [](Animator& a) { a.setInteger("Gear", 3); }, true}));

TEST_F(AnimatorFixture, SpeedEnabledFlagAndPlay) {
    auto& a = make(workerController());
    a.setTrigger("Hit");
    frames(1);
    ASSERT_EQ(a.currentStateName(), "Hurt");
    // Speed scales state time: 0.25 s at speed 2 is 0.5 s, the whole length of Hurt, so its exit
    // time is reached in half the frames.
    a.speed = 2.f;
    seconds(0.25);  // 0.5 s of state time at double speed
    EXPECT_EQ(a.currentStateName(), "Idle");

    a.setEnabled(false);
    a.setBool("walk", true);
    frames(5);
    EXPECT_EQ(a.currentStateName(), "Idle") << "a disabled animator stands still";
    EXPECT_TRUE(a.getBool("walk")) << "but keeps its parameters";
    a.setEnabled(true);
    frames(1);
    EXPECT_EQ(a.currentStateName(), "Walk");

    // `play` switches at once, without a step and without a transition, and the second argument is
    // the starting point as a fraction of the state's length.
    a.play("Working On Device", 0.5f);
    EXPECT_EQ(a.currentStateName(), "Working On Device");
    EXPECT_DOUBLE_EQ(a.normalizedTime(), 0.5);
}

TEST_F(AnimatorFixture, UnknownNamesAreOneErrorLineEachAndHarmless) {
    auto& a = make(workerController());
    kb::LogCapture log;
    for (int i = 0; i < 3; ++i) {
        // Three rounds of setting and reading make six uses of the unknown name, yet the log must
        // hold one line for it. Otherwise a call made every frame would flood the log.
        a.setBool("Sit", true);
        EXPECT_FALSE(a.getBool("Sit"));
    }
    a.setFloat("walk", 1.f);  // a bool, not a float
    EXPECT_TRUE(a.getBool("walk") == false);
    a.play("Flying");
    frames(1);
    EXPECT_EQ(log.count("\"Sit\""), 1);
    EXPECT_EQ(log.count("\"walk\" is a bool, not a float"), 1);
    EXPECT_EQ(log.count("\"Flying\""), 1);
    EXPECT_EQ(a.currentStateName(), "Idle");

    // An animator without a controller has no states, so its state name is empty, and using it
    // logs an error instead of failing.
    auto& bare = rt.createObject("Bare").addComponent<Animator>();
    bare.setBool("Open", true);
    frames(1);
    EXPECT_EQ(bare.currentStateName(), "");
    EXPECT_TRUE(log.contains("no controller", kb::LogLevel::Error));
}

TEST_F(AnimatorFixture, ControllerAuthoringErrorsAreReported) {
    kb::LogCapture log;
    AnimatorController c("Broken");
    c.addBool("Open");
    c.addState("A");
    c.addState("A");
    c.addTransition("A", "Nowhere").ifTrue("Open");
    c.addTransition("A", "A").ifTrue("Missing").greater("Open", 1.f);
    EXPECT_EQ(c.states().size(), 1u);
    ASSERT_EQ(c.transitions().size(), 1u) << "the transition to an unknown state is dropped";
    EXPECT_EQ(c.transitions()[0].conditions.size(), 2u);
    // A condition that cannot be resolved stays in the list with parameter index -1. Code that
    // reads conditions must expect that value before using it as an index.
    EXPECT_EQ(c.transitions()[0].conditions[0].parameter, -1);
    EXPECT_EQ(c.transitions()[0].conditions[1].parameter, -1) << "a bool cannot be compared as a number";
    // One line for each mistake: the repeated state, the unknown target, the missing parameter,
    // and the bool compared as a number.
    EXPECT_EQ(static_cast<int>(log.lines().size()), 4);
}

TEST_F(AnimatorFixture, StatePoseSwingsTheObjectAndEventsSendMessages) {
    auto c = std::make_shared<AnimatorController>("Wiper");
    c->addBool("On");
    c->addState("Rest");
    auto& sweep = c->addState("Sweep", 1.f, true);
    // The swing goes from -40 to 40 degrees and back within one pass of the 1 s state, so the far
    // end comes at 0.5 s.
    sweep.pose = kb::StatePose{kb::Vec3{0, 0, -40}, kb::Vec3{0, 0, 40}, std::nullopt, std::nullopt, true};
    // The event sits at half of the state's length and sends "Ping" to the object, where the
    // recorder added below writes it to the journal.
    sweep.events.push_back({0.5f, "Ping", {}});
    c->addTransition("Rest", "Sweep").ifTrue("On");
    c->addTransition("Sweep", "Rest").ifFalse("On");

    auto& a = make(c);
    a.gameObject().addComponent<kbtest::Recorder>(journal, "wiper");
    a.setBool("On", true);
    frames(1);
    // Angles are read back in the range from 0 to 360, so -40 appears as 320.
    EXPECT_NEAR(a.transform().localEulerAngles().z, 320.f, 0.5f) << "starts at -40";
    seconds(0.5);  // halfway: at the far end of the sweep
    EXPECT_NEAR(a.transform().localEulerAngles().z, 40.f, 0.5f);
    seconds(0.5);
    EXPECT_NEAR(a.transform().localEulerAngles().z, 320.f, 0.5f) << "and back";
    seconds(1.0);
    // About two seconds have run, and the halfway point was passed near 0.5 s and 1.5 s, which
    // gives two messages.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "wiper:Ping"), 2) << "once per pass";
}

}  // namespace
