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
    // This frame's slot began where the last one ended. A frame over its
    // budget is not made to wait: the next one starts at once, on a schedule
    // from now (waiting a whole budget more would halve a slow machine's rate).
    const double slotEnd = deadline_ + budget;
    if (now >= slotEnd) {
        deadline_ = now;
        return 0;
    }
    deadline_ = slotEnd;
    return slotEnd - now;
}

}  // namespace kb::frontend
