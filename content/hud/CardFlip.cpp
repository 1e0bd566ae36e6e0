/*
 * Works out the card's pose afresh from the real time since it was enabled, with nothing added up
 * per frame, so a long frame still lands on the right pose.
 */
#include "content/hud/CardFlip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace content {

void CardFlip::onEnable() {
    startedAt_ = runtime().time().unscaledTime();
    apply();
}

float CardFlip::progress() const {
    // Zero or less counts as finished, which also avoids dividing by zero.
    if (duration <= 0) return 1.f;
    return std::clamp(static_cast<float>((const_cast<CardFlip*>(this)->runtime().time().unscaledTime() - startedAt_) / duration), 0.f, 1.f);
}

void CardFlip::onUpdate() { apply(); }

void CardFlip::apply() {
    const float p = progress();
    const float width = std::fabs(std::cos(p * 3.14159265f));  // 1 -> 0 -> 1
    kb::Vec3 scale = transform().localScale();
    // Keeps the width just above zero at the half-way point.
    scale.x = std::max(width, 0.001f);
    transform().setLocalScale(scale);
    for (kb::Transform* child : transform().children()) child->gameObject().setActive(p >= 0.5f);
}

}  // namespace content
