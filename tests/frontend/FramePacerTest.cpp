#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "frontend/FramePacer.h"

namespace {

using kb::frontend::frameBudget;
using kb::frontend::FramePacer;
using kb::frontend::PacingRequest;

TEST(FramePacer, BudgetFollowsTheGamesPolicy) {
    struct Case {
        PacingRequest request;
        double budget;
    };
    const Case cases[] = {
        {{60, 0, false, 60}, 1.0 / 60},   // no vertical sync: the target frame rate
        {{30, 0, true, 60}, 1.0 / 30},
        {{-1, 0, false, 60}, 0.0},        // as fast as it goes
        {{60, 1, true, 60}, 0.0},         // the driver syncs
        {{60, 1, false, 75}, 1.0 / 75},   // the driver refused: one refresh of the display
        {{60, 2, false, 60}, 2.0 / 60},   // half the refresh rate
        {{60, 2, false, 0}, 2.0 / 60},    // unknown refresh rate counts as 60 Hz
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(frameBudget(c.request), c.budget);
}

TEST(FramePacer, KeepsASteadyScheduleThroughALateFrame) {
    FramePacer pacer;
    const double b = 0.02;
    EXPECT_EQ(pacer.waitAfterFrame(10.000, b), 0.0);            // the first frame starts the schedule
    EXPECT_NEAR(pacer.waitAfterFrame(10.005, b), 0.015, 1e-9);  // a short frame waits out the rest
    EXPECT_NEAR(pacer.waitAfterFrame(10.025, b), 0.015, 1e-9);  // no drift: deadlines 10.02, 10.04
    EXPECT_EQ(pacer.waitAfterFrame(10.070, b), 0.0);            // 10 ms late for 10.06: no wait
    EXPECT_NEAR(pacer.waitAfterFrame(10.075, b), 0.005, 1e-9);  // and the next slot still ends at 10.08
    EXPECT_NEAR(pacer.waitAfterFrame(10.085, b), 0.015, 1e-9);  // 10.10: back in step
    // A frame now and then over its budget (a busy machine) costs no frame:
    // the one after it starts at once, and the rest stay on the 60 Hz grid.
    FramePacer sixty;
    const double f = 1.0 / 60;
    double start = 0;
    sixty.waitAfterFrame(start, f);
    for (int i = 1; i <= 120; ++i) {
        const double work = i % 10 == 3 ? 0.020 : 0.009;
        const double ended = start + work;
        start = ended + sixty.waitAfterFrame(ended, f);
        ASSERT_NEAR(start, std::max(ended, i * f), 1e-9) << i;
    }
}

TEST(FramePacer, AMachineThatCannotKeepTheRateNeverWaits) {
    FramePacer pacer;
    const double b = 0.02;
    pacer.waitAfterFrame(10.0, b);
    // Always 25 ms: it never waits (waiting after every overrun would draw at
    // 22 instead of 40 fps), and the schedule starts again once a whole
    // budget behind rather than running frames back to back to catch up.
    double now = 10.0;
    for (int i = 0; i < 8; ++i) EXPECT_EQ(pacer.waitAfterFrame(now += 0.025, b), 0.0) << i;
    EXPECT_NEAR(pacer.waitAfterFrame(now + 0.005, b), 0.015, 1e-9);  // a quick frame: 20 ms after the restart at 10.2
    EXPECT_EQ(pacer.waitAfterFrame(12.0, b), 0.0);                    // a long stall: nothing to wait out
    EXPECT_NEAR(pacer.waitAfterFrame(12.001, b), 0.019, 1e-9);        // the schedule runs on from 12.0
    EXPECT_EQ(pacer.waitAfterFrame(12.5, 0.0), 0.0);                  // no budget: no pacing
}

/// A made-up clock whose sleeps end late by a set amount.
struct FakeClock {
    double time = 0;
    double lateWake = 0;
    std::vector<double> sleeps;
    int spins = 0;
    kb::frontend::WaitClock clock() {
        return {[this] { return time; },
                [this](double s) {
                    sleeps.push_back(s);
                    time += s + lateWake;
                },
                [this] {
                    ++spins;
                    time += 0.0001;
                }};
    }
};

TEST(FramePacer, WaitSleepsShortOfTheDeadlineAndSpinsTheRest) {
    using kb::frontend::kSpinBeforeDeadline;
    using kb::frontend::waitUntil;
    struct Case {
        double wait, lateWake;
        bool sleeps;
    };
    const Case cases[] = {
        {0.0140, 0.0, true},     // on time: the last 2 ms spun
        {0.0140, 0.0015, true},  // the sleep ends 1.5 ms late: still before the deadline
        {0.0015, 0.0, false},    // shorter than the spinning part: no sleep at all
        {-0.003, 0.0, false},    // a deadline passed: returns at once
    };
    for (const Case& c : cases) {
        FakeClock fake;
        fake.time = 5.0;
        fake.lateWake = c.lateWake;
        const double deadline = 5.0 + c.wait;
        waitUntil(deadline, fake.clock());
        ASSERT_EQ(fake.sleeps.size(), c.sleeps ? 1u : 0u) << c.wait;
        if (c.sleeps) {
            EXPECT_NEAR(fake.sleeps[0], c.wait - kSpinBeforeDeadline, 1e-12);
        }
        EXPECT_GE(fake.time, std::max(deadline, 5.0)) << c.wait;
        EXPECT_LT(fake.time, std::max(deadline, 5.0) + 0.0001 + 1e-12) << c.wait;  // within one spin of it
        if (c.wait < 0) {
            EXPECT_EQ(fake.spins, 0);
        }
    }
}

}  // namespace
