// The frame statistics line: percentiles by nearest rank, fps over the wall
// time of the frames, draw calls averaged per frame.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/app/FrameStats.h"

namespace {

TEST(FrameStats, SummarisesFramesDrawCallsAndMemory) {
    kb::FrameStats stats;
    EXPECT_EQ(stats.fps(), 0);
    EXPECT_EQ(stats.frameMilliseconds(0.99), 0);
    // 98 frames of 10 ms, one of 20 ms and one of 50 ms: 1.05 s in all.
    for (int i = 0; i < 98; ++i) stats.addFrame(0.010, 40);
    stats.addFrame(0.020, 60);
    stats.addFrame(0.050, 140);
    EXPECT_EQ(stats.frames(), 100);
    EXPECT_NEAR(stats.fps(), 100.0 / 1.05, 1e-9);
    EXPECT_NEAR(stats.frameMilliseconds(0.5), 10, 1e-9);
    EXPECT_NEAR(stats.frameMilliseconds(0.99), 20, 1e-9);  // the 99th of 100 sorted frames
    EXPECT_NEAR(stats.frameMilliseconds(1.0), 50, 1e-9);
    EXPECT_NEAR(stats.drawCallsPerFrame(), (98 * 40 + 60 + 140) / 100.0, 1e-9);
    const std::string line = stats.summary();
    EXPECT_NE(line.find("frames 100 fps 95.2 "), std::string::npos) << line;
    EXPECT_NE(line.find("median 10.000 p99 20.000 worst 50.000 draws/frame 41.2 peak-MiB "), std::string::npos) << line;
    EXPECT_GT(kb::peakMemoryMiB(), 1.0);
}

TEST(FrameStats, BadFrameTimesCountAsNothing) {
    kb::FrameStats stats;
    stats.addFrame(-1.0, -5);
    stats.addFrame(std::numeric_limits<double>::quiet_NaN(), 3);
    stats.addFrame(0.5, 2);
    EXPECT_EQ(stats.frames(), 3);
    EXPECT_NEAR(stats.fps(), 6.0, 1e-9);
    EXPECT_NEAR(stats.frameMilliseconds(1.0), 500, 1e-9);
    EXPECT_NEAR(stats.drawCallsPerFrame(), 5.0 / 3.0, 1e-9);
}

}  // namespace
