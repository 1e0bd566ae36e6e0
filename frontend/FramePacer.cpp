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
    if (deadline_ < 0 || now > deadline_ + budget) deadline_ = now;  // first frame, or far behind
    deadline_ += budget;
    return std::max(0.0, deadline_ - now);
}

}  // namespace kb::frontend
