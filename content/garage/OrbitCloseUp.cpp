/*
 * Saves an orbit camera's settings on enable, replaces them with a close-up, and restores them on
 * disable.
 */
#include "content/garage/OrbitCloseUp.h"

#include <algorithm>

#include "garage/RG_RotateAround.h"

namespace content {

void OrbitCloseUp::onEnable() {
    auto* o = orbit.get();
    if (!o) return;
    saved_ = true;
    distance_ = o->distance;
    y_ = o->y;
    yMin_ = o->yMinLimit;
    spin_ = o->rotationSpeed;
    o->distance = distance;
    // Lowers the limit where needed to admit the pitch: a minimum of 10 becomes 7.
    o->yMinLimit = std::min(o->yMinLimit, pitch);
    o->y = pitch;
    o->x = yaw;
    o->rotationSpeed = spin_ * spinFactor;
}

void OrbitCloseUp::onDisable() {
    auto* o = orbit.get();
    if (!o || !saved_) return;
    saved_ = false;
    o->distance = distance_;
    o->yMinLimit = yMin_;
    // Raises a saved angle below the minimum; x is not restored.
    o->y = std::max(y_, yMin_);
    o->rotationSpeed = spin_;
}

}  // namespace content
