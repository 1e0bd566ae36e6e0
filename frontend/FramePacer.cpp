#include "frontend/FramePacer.h"

#include <algorithm>

namespace kb::frontend {

double frameBudget(const PacingRequest& r) {
    if (r.vSyncCount > 0) {
        if (r.swapIntervalHonoured) return 0.0;
        int hz = r.refreshRate > 0 ? r.refreshRate : 60;
        return static_cast<double>(std::min(r.vSyncCount, 4)) / hz;
    }
    if (r.targetFrameRate <= 0) return 0.0;
    return 1.0 / r.targetFrameRate;
}

double FramePacer::waitAfterFrame(double now, double budget) {
    if (budget <= 0) {
        deadline_ = -1;
        return 0;
    }
    if (deadline_ < 0) {  // the first frame: nothing to keep in step with yet
        deadline_ = now;
        return 0;
    }
    // This frame's slot began where the last one ended.
    const double slotEnd = deadline_ + budget;
    if (now < slotEnd) {
        deadline_ = slotEnd;
        return slotEnd - now;
    }
    // Over its budget: the next frame starts at once. Late by less than a
    // budget, the schedule holds and the next frame's slot is what is left of
    // it, so one slow frame does not push every later one back. Later than
    // that (a stall, or a machine that cannot keep the rate), the schedule
    // starts again from now: catching up would run frames back to back.
    deadline_ = now - slotEnd < budget ? slotEnd : now;
    return 0;
}

void waitUntil(double deadline, const WaitClock& clock) {
    const double asleep = deadline - kSpinBeforeDeadline - clock.now();
    if (asleep > 0) clock.sleep(asleep);
    while (clock.now() < deadline) clock.spin();
}

}  // namespace kb::frontend
