/*
 * Guards the time scale: a NaN, infinite or negative value is logged and the previous scale stays.
 */
#include "platform/core/Time.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace kb {

void Time::setTimeScale(double scale) {
    if (!std::isfinite(scale) || scale < 0) {
        logError("time scale " + std::to_string(scale) + " refused: it must be a finite value >= 0");
        return;
    }
    timeScale_ = scale;
}

}  // namespace kb
