/*
 * Derives the scale from the running clock each frame, so no rounding error builds up.
 */
#include "app/ScaleUpDown.h"

#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"

namespace kerbside {

namespace {
/// Runs 0 -> length -> 0 as t grows.
float pingPong(float t, float length) {
    // Also avoids a division by zero in fmod.
    if (length <= 0.f) return 0.f;
    const float m = std::fmod(std::fabs(t), 2.f * length);
    return m <= length ? m : 2.f * length - m;
}
}  // namespace

void ScaleUpDown::onUpdate() {
    scalingTime = static_cast<float>(runtime().time().time()) * scalingSpeed;
    // By default, at 1.5 s scalingTime is 0.15, which folds back to 0.05 and gives scale 1.05.
    const float s = pingPong(scalingTime, length) + targetScale;
    transform().setLocalScale({s, s, s});
}

}  // namespace kerbside
