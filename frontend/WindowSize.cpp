/*
 * Shrinks a requested window size to the display in integer arithmetic, with a floor of 64 applied
 * both before and after the scaling.
 */
#include "frontend/WindowSize.h"

#include <algorithm>
#include <cstdint>

namespace kb::frontend {

WindowSize fitToDisplay(WindowSize asked, WindowSize usable) {
    constexpr int kSmallest = 64;
    asked.width = std::max(asked.width, kSmallest);
    asked.height = std::max(asked.height, kSmallest);
    if (usable.width <= 0 || usable.height <= 0) return asked;
    if (asked.width <= usable.width && asked.height <= usable.height) return asked;
    // In integers, so the bounding side comes out exactly at the display's.
    const int64_t aw = asked.width, ah = asked.height, uw = usable.width, uh = usable.height;
    WindowSize fitted;
    // Compares uw/aw with uh/ah by cross-multiplying: 16384 x 16384 on 1920 x 1080 has the smaller
    // ratio in height and becomes 1080 x 1080.
    if (uw * ah <= uh * aw) fitted = {usable.width, static_cast<int>(ah * uw / aw)};  // the width bounds
    else fitted = {static_cast<int>(aw * uh / ah), usable.height};
    fitted.width = std::max(fitted.width, kSmallest);
    fitted.height = std::max(fitted.height, kSmallest);
    return fitted;
}

}  // namespace kb::frontend
