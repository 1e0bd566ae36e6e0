// The window's size against the display: what fits is kept, what does not
// shrinks to fit with its shape, and an unknown display bounds nothing.

#include <gtest/gtest.h>

#include "frontend/WindowSize.h"

namespace {

using kb::frontend::fitToDisplay;
using kb::frontend::WindowSize;

TEST(WindowSize, ASizeLargerThanTheDisplayShrinksToFitKeepingItsShape) {
    struct Case {
        WindowSize asked, usable, expected;
    };
    const Case cases[] = {
        {{1280, 720}, {1920, 1050}, {1280, 720}},      // fits
        {{1920, 1050}, {1920, 1050}, {1920, 1050}},    // exactly
        {{16384, 16384}, {1280, 720}, {720, 720}},     // the square stays square
        {{3840, 2160}, {1920, 1050}, {1866, 1050}},    // height bound
        {{4000, 1000}, {1920, 1050}, {1920, 480}},     // width bound
        {{16384, 16384}, {0, 0}, {16384, 16384}},      // display unknown
        {{10, 10}, {1920, 1050}, {64, 64}},            // never below the smallest window
    };
    for (const auto& c : cases) {
        const WindowSize got = fitToDisplay(c.asked, c.usable);
        EXPECT_EQ(got, c.expected) << c.asked.width << "x" << c.asked.height << " on " << c.usable.width << "x"
                                   << c.usable.height << " gave " << got.width << "x" << got.height;
    }
}

}  // namespace
