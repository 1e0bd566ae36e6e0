#pragma once
// What a run's frames cost, for the one line `kerbside --stats` prints at exit
// and the window's F3 overlay: frame count, frames a second, the frame time's
// median, 99th percentile and worst, draw calls per frame and the process's
// peak memory. The caller measures each frame (only the executable and the
// frontend read the wall clock); this only keeps and summarises.

#include <string>
#include <vector>

namespace kb {

class FrameStats {
public:
    /// One frame: its wall time in seconds and the draw calls it issued (0 headless).
    void addFrame(double seconds, int drawCalls = 0);

    int frames() const { return static_cast<int>(seconds_.size()); }
    /// Frames per second of wall time over every frame (0 without frames).
    double fps() const;
    /// The frame time at quantile q (0..1, nearest rank) in milliseconds.
    double frameMilliseconds(double q) const;
    double drawCallsPerFrame() const;

    /// "frames 600 fps 61.2 frame-ms median 16.341 p99 19.020 worst 24.514 draws/frame 41.0 peak-MiB 140.2"
    std::string summary() const;

private:
    std::vector<double> seconds_;
    double totalSeconds_ = 0;
    long long drawCalls_ = 0;
};

/// The largest resident memory the process has had so far, in MiB.
double peakMemoryMiB();

}  // namespace kb
