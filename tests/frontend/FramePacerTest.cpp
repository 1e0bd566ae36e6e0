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

TEST(FramePacer, KeepsASteadyScheduleAndResetsWhenFarBehind) {
    FramePacer pacer;
    const double b = 0.02;
    EXPECT_NEAR(pacer.waitAfterFrame(10.000, b), 0.020, 1e-9);  // first deadline
    EXPECT_NEAR(pacer.waitAfterFrame(10.025, b), 0.015, 1e-9);  // a short frame waits out the rest
    EXPECT_NEAR(pacer.waitAfterFrame(10.045, b), 0.015, 1e-9);  // no drift: deadlines 10.02, 10.04, 10.06
    EXPECT_NEAR(pacer.waitAfterFrame(11.000, b), 0.020, 1e-9);  // a long stall starts afresh
    EXPECT_EQ(pacer.waitAfterFrame(11.5, 0.0), 0.0);
}

}  // namespace
