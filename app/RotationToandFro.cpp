/*
 * Starts one looping tween and leaves the motion to it; no per-frame code is needed.
 */
#include "app/RotationToandFro.h"

#include "platform/animation/Tween.h"

namespace kerbside {

void RotationToandFro::onStart() {
    kb::Tween::rotateTo(gameObject(), Rotation, AnimationTime, kb::Ease::InOutCubic, kb::TweenLoop::PingPong);
}

}  // namespace kerbside
