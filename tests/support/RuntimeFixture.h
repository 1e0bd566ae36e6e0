#pragma once
// A headless runtime with an in-memory store, stepped at 60 frames per second.

#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "tests/support/Recorder.h"

namespace kbtest {

class RuntimeFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    Journal journal;  // declared first: recorders still write while rt tears down
    kb::Runtime rt;

    void frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i) rt.advanceFrame(dt);
    }
    /// Advances real time in 60 fps frames.
    void seconds(double s) { rt.advanceSeconds(s, kFrame); }
};

}  // namespace kbtest
