#pragma once
// How long a frame may take: the game's target frame rate, or its vertical
// sync count when the display honours it, or the display's refresh rate
// divided by that count when it does not (a software display under Xvfb).

#include <functional>

namespace kb::frontend {

/// What the loop knows about the wanted pacing.
struct PacingRequest {
    int targetFrameRate = -1;  ///< frames per second; <= 0: as fast as possible
    int vSyncCount = 0;        ///< 0: no vertical sync; n: one frame per n refreshes
    bool swapIntervalHonoured = false;  ///< the driver accepted the swap interval
    int refreshRate = 60;      ///< Hz of the display (<= 0: taken as 60)
};

/// Seconds the loop itself must spend on one frame (0: no waiting; the
/// driver's vertical sync paces it, or nothing does).
double frameBudget(const PacingRequest& request);

/// Keeps frames on a steady schedule without drifting: each deadline is the
/// previous one plus the budget. A frame that ends late by less than a whole
/// budget does not wait, and the next frame makes the time up (the schedule
/// holds, so the rate stays the budget's); one later than that, a stall,
/// starts the schedule again from its end.
class FramePacer {
public:
    /// Seconds to wait now (now and the result in seconds of any steady clock).
    double waitAfterFrame(double now, double budget);

private:
    double deadline_ = -1;
};

/// The clock a wait reads and the ways it can pass the time (the window's
/// own; a test's made-up one).
struct WaitClock {
    std::function<double()> now;        ///< seconds of a steady clock
    std::function<void(double)> sleep;  ///< at least that many seconds, often more
    std::function<void()> spin;         ///< a moment on the processor, not given up
};

/// The last part of a wait spent spinning rather than asleep: a sleep can
/// end milliseconds late on a busy machine, and a wake after the deadline
/// makes that frame long. (Yielding instead gave the processor away for as
/// long: more frames over 18 ms than sleeping, on a loaded machine.)
inline constexpr double kSpinBeforeDeadline = 0.002;

/// Returns at the deadline (or at once if it has passed): sleeps until
/// kSpinBeforeDeadline before it, then spins until it comes.
void waitUntil(double deadline, const WaitClock& clock);

}  // namespace kb::frontend
