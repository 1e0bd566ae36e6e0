#include <gtest/gtest.h>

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

TEST(FramePacer, KeepsASteadyScheduleAndNeverWaitsAfterAnOverrun) {
    FramePacer pacer;
    const double b = 0.02;
    EXPECT_EQ(pacer.waitAfterFrame(10.000, b), 0.0);            // the first frame starts the schedule
    EXPECT_NEAR(pacer.waitAfterFrame(10.005, b), 0.015, 1e-9);  // a short frame waits out the rest
    EXPECT_NEAR(pacer.waitAfterFrame(10.025, b), 0.015, 1e-9);  // no drift: deadlines 10.02, 10.04
    EXPECT_EQ(pacer.waitAfterFrame(10.070, b), 0.0);            // 30 ms over a 20 ms budget: no wait
    EXPECT_NEAR(pacer.waitAfterFrame(10.075, b), 0.015, 1e-9);  // the schedule runs on from 10.07
    // A machine that always takes 25 ms never waits (it used to wait a whole
    // budget after every overrun, drawing at 22 instead of 40 fps).
    double now = 10.09;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(pacer.waitAfterFrame(now += 0.025, b), 0.0) << i;
    EXPECT_EQ(pacer.waitAfterFrame(12.0, b), 0.0);  // after a long stall, nothing to wait out either
    EXPECT_EQ(pacer.waitAfterFrame(12.5, 0.0), 0.0);
}

}  // namespace
