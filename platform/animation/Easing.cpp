/*
 * Maps linear progress to eased progress with closed-form curves that keep no state.
 */
#include "platform/animation/Easing.h"

#include <algorithm>
#include <cmath>

namespace kb {

float applyEase(Ease ease, float t) {
    constexpr float kHalfPi = 1.5707963267948966f;
    constexpr float kPi = 3.141592653589793f;
    // The finite test comes first because clamp would pass NaN through. Positive infinity also
    // becomes 0, the start of the curve, not its end.
    t = std::isfinite(t) ? std::clamp(t, 0.f, 1.f) : 0.f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.f - (1.f - t) * (1.f - t);
        // The halves mirror each other and meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives
        // 0.875.
        case Ease::InOutQuad: return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
        case Ease::InSine: return 1.f - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return 0.5f - 0.5f * std::cos(t * kPi);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.f - t;
            return 1.f - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.f * t * t * t;
            const float u = 1.f - t;
            return 1.f - 4.f * u * u * u;
        }
    }
    return t;
}

}  // namespace kb
