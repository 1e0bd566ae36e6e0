#pragma once
// How long a frame may take: the game's target frame rate, or its vertical
// sync count when the display honours it, or the display's refresh rate
// divided by that count when it does not (a software display under Xvfb).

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
/// previous one plus the budget; a frame that overruns its budget waits not at
/// all, and the schedule starts again from its end.
class FramePacer {
public:
    /// Seconds to wait now (now and the result in seconds of any steady clock).
    double waitAfterFrame(double now, double budget);

private:
    double deadline_ = -1;
};

}  // namespace kb::frontend
