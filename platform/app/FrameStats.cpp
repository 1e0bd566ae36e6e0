/*
 * Keeps each frame's time and works out rates and quantiles on request. Adding a frame appends to
 * a list that grows for the object's whole life and updates two running totals. A quantile copies
 * that list, and the summary asks for three, so its cost rises with the number of frames.
 */
#include "platform/app/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kb {

void FrameStats::addFrame(double seconds, int drawCalls) {
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;  // a clock step backwards counts as nothing
    seconds_.push_back(seconds);
    totalSeconds_ += seconds;
    drawCalls_ += std::max(drawCalls, 0);
}

double FrameStats::fps() const { return totalSeconds_ > 0 ? static_cast<double>(frames()) / totalSeconds_ : 0; }

double FrameStats::frameMilliseconds(double q) const {
    if (seconds_.empty()) return 0;
    std::vector<double> sorted = seconds_;
    // Nearest rank counts from 1: with 150 frames, q = 0.99 gives 148.5, rounded up to rank 149,
    // index 148. For q = 0 the rank is 0 and the smallest time is taken.
    const double rank = std::ceil(std::clamp(q, 0.0, 1.0) * static_cast<double>(sorted.size()));
    const size_t index = rank < 1 ? 0 : static_cast<size_t>(rank) - 1;
    // Puts only the wanted element in its sorted place, which is cheaper than a full sort.
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(index), sorted.end());
    return sorted[index] * 1000.0;
}

double FrameStats::drawCallsPerFrame() const {
    return seconds_.empty() ? 0 : static_cast<double>(drawCalls_) / static_cast<double>(frames());
}

std::string FrameStats::summary() const {
    char line[256];
    std::snprintf(line, sizeof line,
                  "frames %d fps %.1f frame-ms median %.3f p99 %.3f worst %.3f draws/frame %.1f peak-MiB %.1f", frames(),
                  fps(), frameMilliseconds(0.5), frameMilliseconds(0.99), frameMilliseconds(1.0), drawCallsPerFrame(),
                  peakMemoryMiB());
    return line;
}

double peakMemoryMiB() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports KiB
}

}  // namespace kb
