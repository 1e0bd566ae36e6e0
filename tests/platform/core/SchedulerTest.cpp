// Delayed and repeating calls by operation name on game time, under every time
// scale the game uses; cancel, query and the errors of unknown names.

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "tests/support/Recorder.h"
#include "tests/support/RuntimeFixture.h"

using kbtest::Journal;
using kbtest::Recorder;

namespace {

// Schedules operations by name on a Recorder and lets time pass in real seconds, while the due
// times count in game time. Each operation that fires leaves a line in the journal, so the tests
// count or compare lines to see what ran and in which order. The parameterised tests repeat the
// same checks at several time scales, and the last ones cover unknown names and messages sent to a
// whole object.
class Scheduler : public kbtest::RuntimeFixture {
protected:
    Recorder& make() { return rt.createObject("R").addComponent<Recorder>(journal, "r"); }
    // Matches the whole line, so only Ping on the recorder named r is counted.
    int pings() const { return static_cast<int>(std::count(journal.begin(), journal.end(), "r:Ping")); }
};

// One time scale with real times on both sides of a delay of one game second. At 0.01 that second
// takes 100 real seconds, so 99.5 is 0.995 s of game time and 100.5 is 1.005 s.
struct ScaleCase {
    double scale;
    double realBefore;  // real seconds just short of the due time
    double realAfter;   // real seconds just past it
};

class SchedulerScale : public Scheduler, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(SchedulerScale, OneSecondDelayWaitsOneOverScaleRealSeconds) {
    auto c = GetParam();
    rt.time().setTimeScale(c.scale);
    auto& r = make();
    r.invoke("Ping", 1.0);
    rt.advanceSeconds(c.realBefore, 0.25);
    EXPECT_EQ(pings(), 0);
    EXPECT_TRUE(r.isInvoking("Ping"));
    // Advances only the difference, since the time up to realBefore has already passed.
    rt.advanceSeconds(c.realAfter - c.realBefore, 0.25);
    EXPECT_EQ(pings(), 1);
    EXPECT_FALSE(r.isInvoking("Ping"));
}

TEST_P(SchedulerScale, RepeatingCallsAndFixedStepsSlowByTheSameFactor) {
    auto c = GetParam();
    rt.time().setTimeScale(c.scale);
    auto& r = make();
    r.invokeRepeating("Ping", 0.5, 1.0);  // at 0.5, 1.5, 2.5 game seconds
    // At a scale of 0.00001 this is 300000 real seconds. The fourth call would be due at 3.5 game
    // seconds, so exactly three fit.
    double real = 3.0 / c.scale;           // three game seconds
    rt.advanceSeconds(real, 0.25);
    EXPECT_EQ(pings(), 3);
    // 3 s / 0.02 s = 150 steps; one either way is allowed for rounding at the edges.
    EXPECT_NEAR(r.fixedUpdates, 150, 1) << "0.02 s steps of game time";
}

INSTANTIATE_TEST_SUITE_P(TimeScales, SchedulerScale,
                         ::testing::Values(ScaleCase{1.0, 0.75, 1.25}, ScaleCase{0.01, 99.5, 100.5},
                                           ScaleCase{0.00001, 99999.0, 100001.0}));

TEST_F(Scheduler, ScaleZeroStopsGameTime) {
    auto& r = make();
    r.invoke("Ping", 0.1);
    // Set after the call was scheduled: a pending call must wait while game time stands still, and
    // still fire once it moves again.
    rt.time().setTimeScale(0);
    seconds(10);
    EXPECT_EQ(pings(), 0);
    EXPECT_EQ(r.fixedUpdates, 0);
    rt.time().setTimeScale(1);
    seconds(0.2);
    EXPECT_EQ(pings(), 1);
}

TEST_F(Scheduler, CancelByNameOrAll) {
    auto& r = make();
    r.invoke("Ping", 1);
    r.invokeRepeating("Ping", 1, 1);
    r.invoke("Count", 1);
    EXPECT_TRUE(r.isInvoking());
    // Cancels both the single and the repeating call of that name and leaves Count alone.
    r.cancelInvoke("Ping");
    EXPECT_FALSE(r.isInvoking("Ping"));
    EXPECT_TRUE(r.isInvoking("Count"));
    seconds(1.5);
    // Count was scheduled without an argument and reports 0.
    EXPECT_EQ(journal, (Journal{"r:create", "r:enable", "r:start", "r:Count 0"}));
    // Even with a delay of 0 nothing fires inside invokeRepeating, so cancelling before the next
    // frame prevents every call.
    r.invokeRepeating("Ping", 0, 0.1);
    r.cancelInvoke();
    seconds(1);
    EXPECT_EQ(pings(), 0);
}

TEST_F(Scheduler, CallsFireInDueOrderAndSurviveDisableButNotDestroy) {
    auto& r = make();
    // Scheduled first but due later, so the journal shows whether calls run by due time or by
    // order of request.
    r.invoke("Count", 0.3);
    r.invoke("Ping", 0.2);
    r.setEnabled(false);
    seconds(0.5);
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[journal.size() - 2], "r:Ping");
    EXPECT_EQ(journal.back(), "r:Count 0");

    r.setEnabled(true);
    r.invoke("Ping", 0.2);
    // The component goes at the end of the next frame, before the 0.2 s are over, and takes its
    // pending call along.
    rt.destroy(r);
    seconds(0.5);
    EXPECT_EQ(pings(), 1);
}

TEST_F(Scheduler, UnknownOperationIsAnErrorAndSchedulesNothing) {
    kb::LogCapture log;
    auto& r = make();
    // The name is checked when scheduling: the error is there without a frame having run.
    r.invoke("NoSuchThing", 0);
    EXPECT_FALSE(r.isInvoking());
    EXPECT_TRUE(log.contains("Recorder.NoSuchThing couldn't be called", kb::LogLevel::Error));
    EXPECT_FALSE(r.call("NoSuchThing"));
    EXPECT_TRUE(log.contains("Recorder has no operation 'NoSuchThing'", kb::LogLevel::Error));
}

TEST_F(Scheduler, MessagesReachEveryComponentThatHasTheOperation) {
    kb::LogCapture log;
    auto& o = rt.createObject("O");
    o.addComponent<Recorder>(journal, "a");
    o.addComponent<Recorder>(journal, "b");
    journal.clear();
    // The result is the number of components that had the operation.
    EXPECT_EQ(o.sendMessage("Count", 7), 2);
    EXPECT_EQ(journal, (Journal{"a:Count 7", "b:Count 7"}));
    EXPECT_EQ(o.sendMessage("Say", std::string("it's \"odd\"")), 2);
    EXPECT_EQ(journal.back(), "b:Say it's \"odd\"");

    EXPECT_EQ(o.sendMessage("TimesUp"), 0);
    EXPECT_TRUE(log.contains("SendMessage TimesUp has no receiver!", kb::LogLevel::Error));
    // Removes the error just checked, so the last check sees only what the second message logs.
    log.clear();
    o.sendMessage("TimesUp", {}, kb::MessageOptions::DontRequireReceiver);
    EXPECT_FALSE(log.contains("no receiver"));
}

}  // namespace
